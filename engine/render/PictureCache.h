// SPDX-License-Identifier: MIT
#pragma once
// Pictures by asset id for sprites and decals: read on first use from
// `<assetsRoot>/<id>` (an id may name the file with or without ".png"), or
// added in memory (downloaded pictures, tests). A missing or broken file is
// logged once and then reads as null, so a bad id costs nothing per frame.
// `revision(id)` changes whenever the picture behind an id is replaced, so
// the drawing backend knows to upload it again. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine::render {

class PictureCache {
  public:
    explicit PictureCache(std::filesystem::path assetsRoot = "assets")
        : root_(std::move(assetsRoot)) {}

    void SetAssetsRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& assetsRoot() const { return root_; }

    // The picture, or null when it cannot be had. Valid until the id is set
    // again or the cache is destroyed.
    const Picture* Get(std::string_view id);
    void Set(std::string id, Picture picture);
    uint64_t revision(std::string_view id) const;

  private:
    struct Entry {
        std::optional<Picture> picture;
        uint64_t revision = 0;
    };
    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> entries_;
    uint64_t nextRevision_ = 1;
};

}  // namespace engine::render
