#pragma once

namespace Framework {

// The two hooks every manager offers: OnInit right after creation, Dispose when a scene
// singleton is destroyed.
class ISingleton {
public:
  virtual ~ISingleton() = default;
  // Called once right after the instance is constructed.
  virtual void OnInit() = 0;
  // Called when a registered scene singleton is destroyed; never for plain singletons.
  virtual void Dispose() = 0;
};

}  // namespace Framework
