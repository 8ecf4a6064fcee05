// SPDX-License-Identifier: MIT
#pragma once
// A fault in a site file: where it is (a key path such as
// "buildings[2].floors[0].height", empty for the file as a whole) and why.
// Thrown only by the site readers and always caught by ParseSiteData, which
// turns it into the refusal message; it never leaves the site library.

#include <stdexcept>
#include <string>

namespace Velmara3D::World {

class SiteFormatError : public std::runtime_error {
  public:
    SiteFormatError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace Velmara3D::World
