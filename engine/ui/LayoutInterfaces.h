// SPDX-License-Identifier: MIT
#pragma once
// The parts of the layout system: elements report sizes (min, preferred,
// flexible per axis; a negative value means "no opinion"), controllers set
// sizes and positions, and ignorers take an object out of its parent's
// layout. A rebuild (LayoutRebuilder) asks the elements bottom-up and then the
// controllers top-down, the horizontal axis first.

namespace engine::ui {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes of that axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among several elements on one object the highest priority wins.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// A controller of its own rectangle (size fitters); runs before groups on
// the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine::ui
