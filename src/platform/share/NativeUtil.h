#pragma once

#include <string>
#include <string_view>

#include "platform/time/TimeCenter.h"

namespace meowt {

// Outside addresses the game opens in other apps (the agreement pages, the messenger's group
// card, a pre-filled feedback mail) and the order identifier. The builders are pure; the
// openers hand the address to sdk::IUrlOpener, which decides per scheme what the platform
// may open. The publisher's site, the feedback address and the group number come from
// AppConfig. Main thread.
class NativeUtil {
public:
  // What a feedback mail says about the device, one line each.
  struct DeviceInfo {
    std::string version;
    std::string language;
    std::string device;
    std::string os;
    std::string screen;
  };

  // The product name that feedback subjects carry.
  static constexpr const char* kProductName = "Meowt";

  // Opens the privacy agreement page on the publisher's site.
  static void PrivacyPolicy();
  // Opens the user agreement page on the publisher's site.
  static void TermsOfUse();
  // Opens the messenger's card of the player group `qqTeam`.
  static void RequestJoinQQ(const std::string& qqTeam);
  // Opens the mail app with the feedback mail to the configured address.
  static void SendEmail();
  // Opens the mail app with the translation volunteers' mail to the configured address.
  static void SendTranslateEmail();
  // Ends the app after the current frame.
  static void ApplicationExit();
  // The hardware address of the first network interface that has one (upper-case hex
  // digits, no separators; loopback and all-zero addresses skipped); empty when none.
  static std::string GetMacAddress();
  // "ORD-" + GetMacAddress() + "-" + game time + "-" + six random digits (BuildOrderId).
  static std::string GetDiffOrderID();

  // `site` (a trailing "/" dropped) + "/archives/PrivacyAgreement"; empty for an empty site.
  static std::string PrivacyPolicyUrl(std::string_view site);
  // `site` (a trailing "/" dropped) + "/archives/UserAgreement"; empty for an empty site.
  static std::string TermsOfUseUrl(std::string_view site);
  // The messenger's group card address with `qqTeam` unchanged between "uin=" and
  // "&card_type=group&source=qrcode".
  static std::string JoinQQUrl(std::string_view qqTeam);
  // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
  static std::string MailUrl(std::string_view address, std::string_view subject, std::string_view body);
  // Percent-encodes every byte but A–Z a–z 0–9 "-" "_" "." "~" (UTF-8 bytes one by one, so a
  // space is "%20" and a "+" is "%2B").
  static std::string EscapeUriData(std::string_view text);
  // The feedback mail's subject: "[USERFEED] " + product name.
  static std::string FeedbackSubject();
  // The translation mail's subject: "[Translation] " + product name + " Volunteer activity ".
  static std::string TranslateSubject();
  // `emptyLines` empty lines, then the dashed line and the Version, Language, Device, OS and
  // Screen lines; lines end in "\n".
  static std::string MailBody(int emptyLines, const DeviceInfo& info);
  // This device's description (app version, $LANG, host name, kernel, screen pixels).
  static DeviceInfo CurrentDeviceInfo();
  // "ORD-" + mac + "-" + `time` as MM/dd/yyyy HH:mm:ss in the device's zone (left-padded
  // with "0" to 10 characters) + "-" + `random` (0 to 999999, clamped) padded to 6 digits.
  static std::string BuildOrderId(std::string_view mac, TimeCenter::DateTime time, int random);

private:
  static void Open(const std::string& url, const char* what);
};

}  // namespace meowt
