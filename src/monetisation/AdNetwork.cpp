/*
 * Maps four exact lower-case words to ad networks; other spellings give no value.
 */
#include "monetisation/AdNetwork.h"

std::optional<AdNetwork> ParseAdNetwork(std::string_view text) {
  if (text == "fill") return AdNetwork::Fill;
  if (text == "no-fill") return AdNetwork::NoFill;
  if (text == "fail") return AdNetwork::Fail;
  if (text == "demo") return AdNetwork::Demo;
  return std::nullopt;
}
