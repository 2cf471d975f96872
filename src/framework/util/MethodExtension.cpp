#include "framework/util/MethodExtension.h"

namespace Framework {

std::string MethodExtension::GroupThousands(std::int64_t num) {
  const std::uint64_t magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
  const std::string digits = std::to_string(magnitude);
  std::string out = num < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void MethodExtension::ShowCurrency(std::string& text, std::int64_t num, bool hasSymbol) {
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + GroupThousands(num);
}

void MethodExtension::ShowCurrency(std::string& text, std::int64_t num, bool hasK, bool hasSymbol) {
  const std::uint64_t magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
  if (!hasK || magnitude < 1000) {
    ShowCurrency(text, num, hasSymbol);
    return;
  }
  const std::int64_t thousands = num / 1000;
  const std::uint64_t hundreds = magnitude / 100 % 10;
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + GroupThousands(thousands) +
         (hundreds != 0 ? "." + std::to_string(hundreds) : std::string()) + "K";
}

void MethodExtension::ShowNum(std::string& text, std::int64_t num, bool hasSymbol) {
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + std::to_string(num);
}

std::string MethodExtension::ToMonthString(engine::DateTime dateTime, bool isSample) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
  const std::string name = kNames[dateTime.Month() - 1];
  return isSample ? name.substr(0, 3) : name;
}

}  // namespace Framework
