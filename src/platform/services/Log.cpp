/*
 * Stores lines in order, echoing each to standard error on request.
 */
#include "platform/services/Log.h"

#include <iostream>

namespace qb {

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (echo_) std::cerr << text << '\n';
}

}  // namespace qb
