#pragma once

#include "framework/pool/MonoObjectPool.h"
#include "framework/ui/MessageToast.h"

namespace Framework {

// The pool of toast widgets UIManager shows messages with.
class MessageToastPool : public MonoObjectPool<MessageToast> {
public:
  std::string_view GetTypeName() const override { return "MessageToastPool"; }
};

}  // namespace Framework
