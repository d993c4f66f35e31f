#pragma once

#include <string>
#include <string_view>

namespace game {

/// The outcome that a web service reports.
struct ResultBase {
  static constexpr std::string_view RESULT_OK = "OK";
  static constexpr std::string_view RESULT_FAIL = "FAIL";
  static constexpr std::string_view RESULT_ERROR = "ERROR";

  explicit ResultBase(std::string_view rs) : result(rs) {}

  std::string result;
  std::string message;
};

}  // namespace game
