/*
 * Holds the app's identity and passes web addresses to SDL. openUrl() records the address first,
 * then stops there unless real opening is on; after that the address must pass
 * isOpenableWebAddress() before SDL sees it. percentEncode() stands apart, for callers that put
 * text into an address.
 */
#include "platform/services/App.h"

#include <SDL.h>

#if !SDL_VERSION_ATLEAST(2, 0, 14)
#error "Opening web addresses needs SDL 2.0.14 or later (SDL_OpenURL)"
#endif

#ifndef QB_APP_IDENTIFIER
#error "QB_APP_IDENTIFIER must be set by the build"
#endif
#ifndef QB_PRODUCT_NAME
#error "QB_PRODUCT_NAME must be set by the build"
#endif

namespace qb {
namespace {

// Plain ranges keep the locale out of it, which isalnum would not.
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A web address that a browser may be given: http(s), a host part, no spaces or control
// characters (which would split or hide parts of it).
bool isOpenableWebAddress(std::string_view url) {
  std::string_view rest;
  if (startsWith(url, "https://")) rest = url.substr(8);
  else if (startsWith(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so an address may hold UTF-8 text.
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // char may be signed; without the cast a byte above 0x7f could turn negative and index outside
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      // High half first: a space (0x20) becomes "%20", and the two bytes C3 A9 become "%C3%A9".
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

App::App() : App(QB_APP_IDENTIFIER, QB_PRODUCT_NAME) {}

App::App(std::string identifier, std::string productName)
    : identifier_(std::move(identifier)), productName_(std::move(productName)) {}

bool App::openUrl(const std::string& url) {
  // Recorded before any check, so refused and failed addresses are in the list too.
  openedUrls_.push_back(url);
  openError_.clear();
  if (!realOpen_) return true;
  if (!isOpenableWebAddress(url)) {
    openError_ = "address \"" + url + "\" was not opened: only http:// and https:// addresses "
                 "without spaces or control characters are opened";
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    openError_ = "address \"" + url + "\" could not be opened: " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace qb
