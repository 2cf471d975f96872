#pragma once

#include "sdk/tap/ITapLoginConfirmer.h"

namespace sdk {

// The headless login step of the local platform: accepts the suggested account at once.
// The platform's default until the app plugs in its overlay.
class AutoConfirmLogin final : public ITapLoginConfirmer {
public:
  void AskLogin(const TapLoginRequest& request, Answer answer) override { answer({true, request.suggestedName}); }
};

}  // namespace sdk
