#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// The base of everything in the scene (game objects and components). Each object owns a
// slot in a process-wide table with a generation counter, so a Ref<T> to an object that
// has been destroyed reads as none instead of dangling. Main thread only.
class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The object's slot in the table.
  std::uint32_t GetSlot() const { return m_Slot; }
  // The slot's generation while this object lives.
  std::uint32_t GetGeneration() const { return m_Generation; }
  // Whether Destroy() was called; the object goes at the end of the frame.
  bool IsDestroying() const { return m_Destroying; }

  // Whether the object in `slot` with `generation` is still alive.
  static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
  // Number of live objects (tests use it to catch leaks of scene objects).
  static std::size_t LiveCount();

protected:
  void MarkDestroying() { m_Destroying = true; }
  friend class World;

private:
  std::uint32_t m_Slot;
  std::uint32_t m_Generation;
  bool m_Destroying = false;
};

// A generation-checked handle: Get() returns the object while it lives and nullptr after it
// has been destroyed. Copyable and cheap; never keeps the object alive.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : m_Ptr(object) {  // NOLINT: implicit from a raw pointer on purpose
    if (object != nullptr) {
      const Object* o = object;
      m_Slot = o->GetSlot();
      m_Generation = o->GetGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or nullptr once it is destroyed.
  T* Get() const { return (m_Ptr != nullptr && Object::IsAlive(m_Slot, m_Generation)) ? m_Ptr : nullptr; }
  // Whether the object lives and has not been asked to go (Destroy() pending).
  bool IsUsable() const {
    T* p = Get();
    return p != nullptr && !static_cast<const Object*>(p)->IsDestroying();
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  // Forgets the object.
  void Reset() { *this = Ref(); }

private:
  T* m_Ptr = nullptr;
  std::uint32_t m_Slot = 0;
  std::uint32_t m_Generation = 0;
};

}  // namespace engine
