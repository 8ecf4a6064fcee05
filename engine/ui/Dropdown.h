// SPDX-License-Identifier: MIT
#pragma once
// A field that shows the chosen option and, when clicked, opens a list of all
// options above everything else (its own canvas, sorting order
// kListSortingOrder) with the chosen one checked. Choosing an item sets the
// value (raising onValueChanged when it changed) and closes the list; a
// click anywhere else lands on a transparent full-screen blocker just below
// the list and closes it too. The list fades in and out over
// `alphaFadeSpeed` seconds of real time and is destroyed after its fade-out.
//
// Looks come from two object templates (Runtime::RegisterTemplate):
// `listTemplate` builds the list frame, whose descendant named "Content" (or
// the root itself) holds the rows; `itemTemplate` builds one row, whose root
// carries a DropdownItem with a toggle. A missing or invalid template logs an
// error naming what is wrong and no list opens; the field still shows its
// value. Rows are stacked from the top, each as tall as the row template; a
// list that would leave the screen is mirrored on that axis (opens upwards).
//
// Derived widgets with other option types (localized texts) override
// OptionCount, ShowOption and ShowCaption. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

struct DropdownOption {
    std::string text;
    std::string image;  // sprite id; empty: none
};

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    static constexpr int kListSortingOrder = 30000;
    static constexpr const char* kContentName = "Content";

    std::string listTemplate;
    std::string itemTemplate;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // Shown while nothing is chosen; with one, the value may be -1.
    Ref<Graphic> placeholder;
    float alphaFadeSpeed = 0.15f;
    Event<int> onValueChanged;
    std::vector<DropdownOption> options;

    int value() const { return value_; }
    // Ignored without options or when equal; clamped to [-1 with a
    // placeholder else 0, count - 1].
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    // Empties the list; the value becomes -1 with a placeholder, else 0. No event.
    void ClearOptions();
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    Object* list() const { return list_.get(); }
    Object* blocker() const { return blocker_.get(); }
    const std::vector<Ref<DropdownItem>>& items() const { return items_; }
    void Show();
    void Hide();

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& d) override;

  protected:
    virtual int OptionCount() const { return static_cast<int>(options.size()); }
    // Fills a row for option `index`.
    virtual void ShowOption(DropdownItem& item, int index);
    // Shows option `index` in the caption (-1: none).
    virtual void ShowCaption(int index);
    virtual Object* CreateBlocker(Object& rootCanvas);
    virtual void DestroyBlocker(Object* blocker);
    virtual Object* CreateDropdownList(Object& parent);
    virtual void DestroyDropdownList(Object* list);
    virtual Object* CreateItem(Object& content);
    virtual void DestroyItem(Object*) {}

  private:
    void Set(int v, bool notify);
    bool BuildRows(Object& content);
    void FitOnScreen(Object& list, const Object& rootCanvas);
    void OnSelectItem(Toggle& toggle);
    void DestroyListNow();
    Routine DelayedDestroy();

    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
    std::vector<Ref<DropdownItem>> items_;
    RoutineHandle pendingDestroy_;
    TweenHandle fade_;
    SubscriptionBag itemSubs_;
    Subscription blockerSub_;
};

}  // namespace engine::ui
