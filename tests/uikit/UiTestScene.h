// SPDX-License-Identifier: MIT
#pragma once
// A runtime with one screen-sized root canvas and helpers to place boxes in
// screen pixels, plus a recording handler, shared by the toolkit's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

// Appends "<object>:<event>" for every event it receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData& d) override {
        Add("Click");
        lastClickCount = d.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData& d) override {
        Add("Drag");
        dragTotal += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    void OnScroll(PointerEventData& d) override {
        Add("Scroll");
        scrollTotal += d.scrollDelta;
    }
    int lastClickCount = 0;
    Vector2 dragTotal{};
    Vector2 scrollTotal{};

  private:
    void Add(const char* what) { log_->push_back(object().name() + ":" + what); }
    std::vector<std::string>* log_;
};

class UiScene : public ::testing::Test {
  protected:
    UiScene() {
        Screen::width = 1280;
        Screen::height = 720;
        canvasObject = CreateUIObject("Canvas", nullptr);
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A box whose centre is at `center`, measured from the lower-left corner of
    // `parent` (the canvas when null: screen pixels), with an image that takes
    // the pointer.
    Object* Box(std::string name, Vector2 center, Vector2 size, Object* parent = nullptr,
                bool image = true) {
        Object* o = CreateUIObject(std::move(name), parent ? parent : canvasObject);
        auto* rt = GetRectTransform(o);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition(center);
        rt->SetSizeDelta(size);
        if (image) o->AddComponent<Image>();
        return o;
    }
    // A second root canvas with its own sorting order.
    Object* OtherCanvas(std::string name, int sortingOrder) {
        Object* o = CreateUIObject(std::move(name), nullptr);
        o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return o;
    }
    Recorder* Record(Object* o) { return o->AddComponent<Recorder>(&log); }

    Runtime rt;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
    PointerDriver driver{rt};
};

}  // namespace engine::ui::test
