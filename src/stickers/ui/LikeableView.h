// SPDX-License-Identifier: MIT
#pragma once
// What the reading dialog, its comment items and their reply lines share:
// one record with a like button and a like count. A press sends a like (or
// takes it back when the user already likes the record) and keeps the button
// off until the service answers; the count and the button's colour change
// only when the Like or Dislike notice comes back. A visitor's button stays
// off. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/stickers/Blog.h"
#include "src/stickers/BlogUpdateInfo.h"
#include "src/stickers/StickersManager.h"

namespace Velmara3D::Multiplayer::Stickers {

class LikeableView : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> likeButton;
    engine::Ref<engine::ui::Image> likeIcon;  // tinted likeColor while liked
    engine::Ref<engine::ui::Text> likeCountHolder;
    engine::Color likeColor{0.95f, 0.35f, 0.45f, 1};
    engine::Color dislikeColor{0.45f, 0.48f, 0.52f, 1};
    bool _isLike = false;
    // The service; null: StickersManager::Instance.
    engine::Ref<StickersManager> manager;

    // Count := the record's likers; liked := the current user is among them.
    void UpdateLikeInfo();
    // Bound to the like button.
    void LikeButtonClicked();
    bool liking() const { return liking_; }

  protected:
    // The record shown; none before it is loaded.
    virtual Blog* LikedRecord() = 0;
    StickersManager* Service() const;
    // Applies a Like or Dislike notice for the record (only the current
    // user's own with `ownOnly`); true when it changed the record.
    bool ApplyLikeNotice(const BlogUpdateInfo& info, bool ownOnly);
    // The like button's and other user controls' state: on only for a
    // signed-in user and while no like request is pending.
    void RefreshLikeButton();

  private:
    engine::Routine LikeCoroutine(int32_t recordId, bool liked, std::string userId);
    bool liking_ = false;
};

}  // namespace Velmara3D::Multiplayer::Stickers
