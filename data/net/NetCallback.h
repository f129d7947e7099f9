#pragma once
// A callback that knows what it is bound to, so a listener list can refuse to hold the same
// listener twice: callbacks bound with Bind(object, &T::Method) or made from the same plain
// function compare equal; a lambda or other callable is equal only to copies of itself.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Tintwork::FD::Net {

template <class... Args>
class NetCallback {
public:
    NetCallback() = default;
    NetCallback(std::nullptr_t) {}  // NOLINT: "none" reads naturally at call sites
    // A plain function (or a lambda without captures): equal to every callback made from the
    // same function. Any other callable: unique, equal only to copies of this callback.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, NetCallback>>>
    NetCallback(F f) {  // NOLINT
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            void (*function)(Args...) = f;
            if (function != nullptr) {
                m_fn = function;
                static_assert(sizeof(function) <= kKeyBytes);
                std::memcpy(m_key.data(), &function, sizeof(function));
                m_hasKey = true;
            }
        } else {
            m_fn = std::move(f);
            m_identity = std::make_shared<char>(0);
        }
    }

    // Bound to a method of an object: equal to every binding of the same object and method.
    template <class T, class Method>
    static NetCallback Bind(T* object, Method method) {
        NetCallback c;
        if (object == nullptr) {
            return c;
        }
        c.m_fn = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        c.m_target = object;
        static_assert(sizeof(Method) <= kKeyBytes, "method pointer too large");
        std::memcpy(c.m_key.data(), &method, sizeof(Method));
        c.m_hasKey = true;
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(Args... args) const { m_fn(std::forward<Args>(args)...); }

    bool operator==(const NetCallback& other) const {
        if (!m_fn || !other.m_fn) {
            return !m_fn && !other.m_fn;
        }
        if (m_hasKey != other.m_hasKey) {
            return false;
        }
        if (m_hasKey) {
            return m_target == other.m_target && m_key == other.m_key;
        }
        return m_identity == other.m_identity;
    }

private:
    static constexpr size_t kKeyBytes = 2 * sizeof(void*);
    std::function<void(Args...)> m_fn;
    const void* m_target = nullptr;
    std::array<unsigned char, kKeyBytes> m_key{};
    bool m_hasKey = false;
    std::shared_ptr<char> m_identity;
};

}  // namespace Tintwork::FD::Net
