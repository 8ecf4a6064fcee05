// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"

namespace Velmara3D::Modes::PersonViewMode {
namespace {

// The target on `o` or its nearest ancestor that has one.
InteractableTarget* FindTarget(engine::Object* o) {
    // The walk starts at `o` itself, so a nested target wins over one on its parent; a null `o`
    // gives null.
    for (; o; o = o->parent())
        if (auto* t = o->GetComponent<InteractableTarget>()) return t;
    return nullptr;
}

// Was set to something that has since been destroyed.
template <class T>
bool Expired(const engine::Ref<T>& r) {
    // A ref that was never set, or was reset, fails the first test and does not count as expired.
    return r.unsafe() && !r.get();
}

}  // namespace

void PersonViewModeCentralInteraction::Update() {
    PersonViewModeController* c = controller.get();
    if (!c || !c->isOwned()) return;
    const double now = runtime().time().time;
    if (now - lastCheckTime > checkInterval) {
        Probe();
        lastCheckTime = now;
    }
    // The ref is read anew each frame, so a target destroyed between two probes gets no more
    // input.
    if (InteractableTarget* t = currentTarget.get())
        if (auto* proxy = c->interactionProxy.get()) t->GetInputFromPersonController(*proxy);
}

void PersonViewModeCentralInteraction::Probe() {
    PersonViewModeController* c = controller.get();
    if (!c) return;
    const float length = c->IsThirdPersonView() ? thirdPersonRaycastDistance : firstPersonRaycastDistance;
    engine::physics::RaycastHit hit;
    if (c->PersonRayCast(length, c->defaultRaycastLayerMask, hit)) {
        // This may be null: a hit on an object without a target clears the target but still lights
        // the dot.
        currentTarget = engine::Ref<InteractableTarget>(FindTarget(hit.object()));
        _interactionDotTargetAlpha = 1;
    } else {
        currentTarget.reset();
        _interactionDotTargetAlpha = 0;
    }
    if (auto* dot = interactionDot.get()) {
        // A 0.02 s frame gives f = 0.2, a fifth of the remaining gap; the clamp keeps a frame
        // longer than 0.1 s from overshooting.
        const float f = std::clamp(static_cast<float>(runtime().time().deltaTime) * kDotFadeRate, 0.0f, 1.0f);
        dot->alpha += (_interactionDotTargetAlpha - dot->alpha) * f;
    }
    // A destroyed target reads as null, the same as no target now, so the comparison alone would
    // miss its loss and leave its panel up.
    if (currentTarget.get() != _currentTarget.get() || Expired(_currentTarget)) SwitchTarget();
    // This also replaces an expired ref, so one loss is handled only once.
    _currentTarget = currentTarget;
}

void PersonViewModeCentralInteraction::SwitchTarget() {
    InteractableTarget* next = currentTarget.get();
    InteractableTarget* previous = _currentTarget.get();
    // A new target replaces the shown panel; so does the loss of a target
    // that was destroyed (its DeactivateInterface can no longer run).
    if ((next || Expired(_currentTarget)) && _customPanel) {
        runtime().Destroy(_customPanel.get());
        _customPanel.reset();
    }
    // With a next target the shown panel was already destroyed above, so DeactivateInterface must
    // cope with that. Without one, the previous target removes its own panel and only the ref is
    // dropped here.
    if (previous && !previous->UseDefaultInteractionText()) previous->DeactivateInterface();
    if (!next) _customPanel.reset();
    if (auto* prompt = defaultInteractionPanel.get()) prompt->SetActive(false);
    if (!next) return;
    // Set before ActivateInterface, so the target can reach the probe while it builds its panel.
    next->controller = engine::Ref<PersonViewModeCentralInteraction>(this);
    if (next->UseDefaultInteractionText()) {
        if (auto* text = defaultInteractionText.get()) text->text = next->InteractionText();
        if (auto* prompt = defaultInteractionPanel.get()) prompt->SetActive(true);
    } else {
        next->ActivateInterface();
        _customPanel = engine::Ref<engine::Object>(next->GetCustomInterface());
    }
}

}  // namespace Velmara3D::Modes::PersonViewMode
