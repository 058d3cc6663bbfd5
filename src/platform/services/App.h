#pragma once
// The app's identity and the web addresses it opens.
//
// Recipe:
//   App app;                                    // identifier and product name of this build
//   app.setRealOpen(true);                      // the desktop game: really open addresses
//   app.openUrl(host + "/store/apps/details?id=" + percentEncode(app.identifier()));
//
// Every address handed to openUrl() is recorded in order (the driver dumps them as
// "openedUrls"). With real opening on, it goes to SDL_OpenURL, which hands it to the desktop's
// browser without a shell.
//
// Limits: the caller does not learn whether a browser showed the page. Only absolute http://
// and https:// addresses free of spaces and control characters are really opened; anything
// else is recorded but refused, so a stray text can never be taken for a file or a program
// option. Building an address is the caller's job; percentEncode() makes a query value safe.

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Percent-encodes text for use inside an address: the unreserved characters A-Z a-z 0-9
// - . _ ~ stay as they are, every other byte (UTF-8 bytes one by one) becomes %XX with
// uppercase hexadecimal digits.
std::string percentEncode(std::string_view text);

class App {
 public:
  // The build settings QB_APP_IDENTIFIER and QB_PRODUCT_NAME.
  App();
  // A given identity, for tests.
  App(std::string identifier, std::string productName);

  // The application identifier (its package name), e.g. "com.quorbel.game".
  const std::string& identifier() const { return identifier_; }
  // The product name shown to players.
  const std::string& productName() const { return productName_; }

  // Records the address and, with real opening on, opens it. Returns false only when a real
  // open was refused or failed; openError() then says why (it is cleared by the next call).
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::string& openError() const { return openError_; }

  // Off by default (tests and the driver only record).
  void setRealOpen(bool on) { realOpen_ = on; }
  bool isOpeningForReal() const { return realOpen_; }

 private:
  std::string identifier_;
  std::string productName_;
  std::vector<std::string> openedUrls_;
  std::string openError_;
  bool realOpen_ = false;
};

}  // namespace qb
