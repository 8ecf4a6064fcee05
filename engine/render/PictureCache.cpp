// SPDX-License-Identifier: MIT
#include "engine/render/PictureCache.h"

#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"

namespace engine::render {

// Serves pictures by id from one map that Get fills from disk and Set fills from memory. Both take
// revisions from the same rising counter, so a replaced picture never repeats an older number. A
// failed load keeps an entry without a picture, which a later Set can fill.
const Picture* PictureCache::Get(std::string_view id) {
    if (id.empty()) return nullptr;
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        Entry e;
        e.revision = nextRevision_++;
        std::filesystem::path file = root_ / std::filesystem::path(std::string(id));
        std::error_code ec;
        // An id "icon" with no such file becomes "icon.png"; "icon.jpg" is left as it is.
        if (!std::filesystem::exists(file, ec) && file.extension().empty()) file += ".png";
        std::string error;
        e.picture = LoadPicture(file, &error);
        if (!e.picture) Log::Warning("Picture \"" + std::string(id) + "\" not loaded: " + error);
        it = entries_.emplace(std::string(id), std::move(e)).first;
    }
    return it->second.picture ? &*it->second.picture : nullptr;
}

void PictureCache::Set(std::string id, Picture picture) {
    Entry& e = entries_[std::move(id)];
    e.picture = std::move(picture);
    e.revision = nextRevision_++;
}

uint64_t PictureCache::revision(std::string_view id) const {
    auto it = entries_.find(id);
    // Numbering starts at 1, so 0 means the id has no entry yet.
    return it == entries_.end() ? 0 : it->second.revision;
}

}  // namespace engine::render
