#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Framework {

// A listener of the event centre: a function of Args... bound to a target and a method.
// Two callbacks are the same listener when target and method are the same, even if they
// were built separately, so callers can build a fresh callback to remove one:
//   EventCenter::AddListener("Key", Callback<>(this, &Panel::Refresh));
//   EventCenter::RemoveListener("Key", Callback<>(this, &Panel::Refresh));
// A lambda is given an explicit target; its identity is (target, lambda type).
template <class... Args>
class Callback {
public:
  Callback() = default;

  // A free or static function; its target is none.
  Callback(void (*function)(Args...)) : m_MethodType(typeid(function)), m_Invoke(function) {  // NOLINT
    static_assert(sizeof(function) <= kMethodBytes);
    std::memcpy(m_Method.data(), &function, sizeof(function));
  }

  // A member function bound to `target`.
  template <class T>
  Callback(T* target, void (T::*method)(Args...))
      : m_Target(target),
        m_MethodType(typeid(method)),
        m_Invoke([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {
    static_assert(sizeof(method) <= kMethodBytes);
    std::memcpy(m_Method.data(), &method, sizeof(method));
  }

  // A lambda or other callable with an explicit target (usually `this`).
  template <class F>
  static Callback Bind(const void* target, F&& function) {
    Callback c;
    c.m_Target = target;
    c.m_MethodType = typeid(std::decay_t<F>);
    c.m_Invoke = std::function<void(Args...)>(std::forward<F>(function));
    return c;
  }

  // Calls the listener.
  void operator()(Args... args) const {
    if (m_Invoke) m_Invoke(std::forward<Args>(args)...);
  }
  // Whether this and `other` are the same listener (same target, same method).
  bool IsSameListener(const Callback& other) const {
    return m_Target == other.m_Target && m_MethodType == other.m_MethodType && m_Method == other.m_Method;
  }
  // Whether the callback holds something to call.
  explicit operator bool() const { return static_cast<bool>(m_Invoke); }

private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
  const void* m_Target = nullptr;
  std::type_index m_MethodType = typeid(void);
  std::array<unsigned char, kMethodBytes> m_Method{};
  std::function<void(Args...)> m_Invoke;
};

}  // namespace Framework
