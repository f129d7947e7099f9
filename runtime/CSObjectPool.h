#pragma once
// Pools of reusable plain objects and of temporary collections, for hot paths that must
// not allocate.
//
//   std::vector<int>* list = Game::ListPool<int>::Pop();
//   ...
//   Game::ListPool<int>::Push(list);   // emptied on return
//
// The pool owns every object it ever made; an object handed out and never given back
// stays owned by the pool (it grows to the most objects in use at once and never
// shrinks). Giving back an object twice, or one the pool did not make, is refused with an
// error line: two users must never share one object. Main thread only; nothing is locked.

#include <functional>
#include <memory>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "runtime/Format.h"

namespace Game {

template <class T>
class CSObjectPool {
public:
    using Callback = std::function<void(T*)>;

    explicit CSObjectPool(Callback onPop = nullptr, Callback onPush = nullptr)
        : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush)) {}
    CSObjectPool(const CSObjectPool&) = delete;
    CSObjectPool& operator=(const CSObjectPool&) = delete;

    // The most recently returned free object, or a new one.
    T* Pop() {
        T* obj = nullptr;
        if (!m_ObjStack.empty()) {
            obj = m_ObjStack.back();
            m_ObjStack.pop_back();
            m_Free.erase(obj);
        } else {
            m_Owned.push_back(std::make_unique<T>());
            obj = m_Owned.back().get();
            m_Made.insert(obj);
        }
        if (m_OnPop) {
            m_OnPop(obj);
        }
        return obj;
    }

    void Push(T* obj) {
        if (!obj) {
            return;
        }
        if (m_Free.count(obj) != 0) {
            engine::Log::Error(Format(
                "CSObjectPool error. Trying to push object that is already in the pool, obj = {0}",
                Describe(obj)));
            return;
        }
        if (m_Made.count(obj) == 0) {
            engine::Log::Error(Format(
                "CSObjectPool error. Trying to push object that this pool did not make, obj = {0}",
                Describe(obj)));
            return;
        }
        if (m_OnPush) {
            m_OnPush(obj);
        }
        m_ObjStack.push_back(obj);
        m_Free.insert(obj);
    }

    size_t countInactive() const { return m_ObjStack.size(); }
    size_t countAll() const { return m_Owned.size(); }

private:
    static std::string Describe(const T* obj) {
        std::ostringstream os;
        os << engine::FullTypeName(typeid(T)) << "@" << static_cast<const void*>(obj);
        return os.str();
    }

    std::vector<T*> m_ObjStack;  // free objects, last pushed on top
    std::unordered_set<const T*> m_Free;
    std::unordered_set<const T*> m_Made;
    std::vector<std::unique_ptr<T>> m_Owned;
    Callback m_OnPop;
    Callback m_OnPush;
};

template <class T>
class ListPool {
public:
    static std::vector<T>* Pop() { return Pool().Pop(); }
    static void Push(std::vector<T>* list) { Pool().Push(list); }
    static CSObjectPool<std::vector<T>>& Pool() {
        static CSObjectPool<std::vector<T>> m_Pools(nullptr, [](std::vector<T>* l) { l->clear(); });
        return m_Pools;
    }
};

template <class T, class Hash = std::hash<T>>
class HashSetPool {
public:
    using Set = std::unordered_set<T, Hash>;
    static Set* Pop() { return Pool().Pop(); }
    static void Push(Set* set) { Pool().Push(set); }
    static CSObjectPool<Set>& Pool() {
        static CSObjectPool<Set> m_Pools(nullptr, [](Set* s) { s->clear(); });
        return m_Pools;
    }
};

}  // namespace Game
