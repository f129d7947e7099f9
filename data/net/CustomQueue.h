#pragma once
// A list-backed queue with the head at index 0: besides the queue operations it can insert
// anywhere, look entries up by a predicate and take one out of the middle. Used for the
// download and local-file request queues, whose entries are handles (pointers): "none" is a
// value-initialised T.
#include <cstddef>
#include <deque>
#include <utility>

namespace Tintwork::FD {

template <class T>
class CustomQueue {
public:
    T& operator[](size_t index) { return m_List.at(index); }
    const T& operator[](size_t index) const { return m_List.at(index); }

    size_t Count() const { return m_List.size(); }

    void InsertToFirst(T obj) { m_List.push_front(std::move(obj)); }
    void Enqueue(T obj) { m_List.push_back(std::move(obj)); }
    // index 0 inserts at the head, Count() appends; an index past the end appends.
    void Insert(size_t index, T item) {
        if (index > m_List.size()) {
            index = m_List.size();
        }
        m_List.insert(m_List.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }

    // Removes and returns the head; none for an empty queue.
    T Dequeue() {
        if (m_List.empty()) {
            return T{};
        }
        T head = std::move(m_List.front());
        m_List.pop_front();
        return head;
    }
    // The head, or none.
    T Peek() const { return m_List.empty() ? T{} : m_List.front(); }

    void Clear() { m_List.clear(); }

    template <class Match>
    bool Exist(Match&& match) const {
        for (const T& item : m_List) {
            if (match(item)) {
                return true;
            }
        }
        return false;
    }
    // The first element that satisfies match, or none.
    template <class Match>
    T Find(Match&& match) const {
        for (const T& item : m_List) {
            if (match(item)) {
                return item;
            }
        }
        return T{};
    }
    // The first element that satisfies match, taken out of the queue; none (queue unchanged)
    // when nothing matches.
    template <class Match>
    T FindAndRemove(Match&& match) {
        for (auto it = m_List.begin(); it != m_List.end(); ++it) {
            if (match(*it)) {
                T found = std::move(*it);
                m_List.erase(it);
                return found;
            }
        }
        return T{};
    }

    auto begin() const { return m_List.begin(); }
    auto end() const { return m_List.end(); }

private:
    std::deque<T> m_List;
};

}  // namespace Tintwork::FD
