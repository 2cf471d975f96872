#pragma once

#include "framework/core/ISingleton.h"

namespace Framework {

// A process-wide plain manager. `T` derives from Singleton<T> and has a parameterless
// constructor; the first read of Instance() constructs it, calls OnInit() and publishes it.
// Creation is thread-safe (a function-local static): one construction, one OnInit.
// The instance lives until the process ends.
template <class T>
class Singleton : public ISingleton {
public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The single instance, created on first use.
  static T& Instance() {
    static T* instance = Create();
    return *instance;
  }

  void OnInit() override {}
  void Dispose() override {}

protected:
  Singleton() = default;

private:
  static T* Create() {
    // Never deleted: managers stay alive for the whole process, including static teardown.
    T* created = new T();
    static_cast<Singleton&>(*created).OnInit();
    return created;
  }
};

}  // namespace Framework
