#pragma once

#include "sdk/tap/ITapLoginConfirmer.h"

namespace meowt {

// The local game platform's login step on a screen: each question opens LocalLoginPanel on
// the panel manager's top layer, above every game panel. Without a panel manager (or when
// the panel does not load) the question is cancelled with an error log. Owned by the app,
// installed with LocalGamePlatform::SetLoginConfirmer for windowed starts; it must outlive
// the platform's use of it.
class LocalLoginOverlay final : public sdk::ITapLoginConfirmer {
public:
  void AskLogin(const sdk::TapLoginRequest& request, Answer answer) override;
};

}  // namespace meowt
