// SPDX-License-Identifier: MIT
#include "engine/replication/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"

namespace engine::net {

namespace {

constexpr size_t kMaxSamples = 16;
constexpr double kBodyRelayBurst = 3;  // samples the server relays at once after a pause
// A playback clock further than this from where it should be jumps there.
constexpr double kResyncSeconds = 0.5;

float NormalizedYaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

// From a towards b along the shorter turn, t in [0, 1].
float LerpYaw(float a, float b, float t) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return NormalizedYaw(a + d * t);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

BodySync::BodySync() {
    RegisterCall(kCmdBody, &BodySync::ServerBody);
    RegisterCall(kRpcBody, &BodySync::ClientBody);
}

void BodySync::ReadTransform() {
    position_ = transform().localPosition();
    yaw_ = NormalizedYaw(transform().localEulerAngles().y);
}

void BodySync::OnStartServer() { ReadTransform(); }

void BodySync::OnStartClient() {
    // A late joiner starts from the pose its spawn carried.
    ReadTransform();
    samples_.clear();
    playing_ = false;
    sentOnce_ = false;
}

void BodySync::LateUpdate() {
    if (!identity() || !identity()->spawned()) return;
    const Time& time = runtime().time();
    if (isOwned()) {
        OwnerStep(time.unscaledTime);
    } else if (isClient()) {
        Playback(time.unscaledDeltaTime);
    }
}

void BodySync::OwnerStep(double now) {
    const Vector3 p = transform().localPosition();
    const float yaw = NormalizedYaw(transform().localEulerAngles().y);
    const bool moved = !sentOnce_ || p != lastSentPosition_ || yaw != lastSentYaw_;
    if (moved) lastMoveTime_ = now;
    const bool active = now - lastMoveTime_ <= kBodyIdleAfterSeconds;
    const double interval = 1.0 / (active ? kBodySendRateHz : kBodyIdleSendRateHz);
    if (sentOnce_ && now - lastSendTime_ < interval) {
        position_ = p;
        yaw_ = yaw;
        return;
    }
    float speed = 0;
    if (speedSource) {
        speed = speedSource();
    } else if (sentOnce_ && now > lastSendTime_) {
        const Vector3 d = p - lastSentPosition_;
        speed = static_cast<float>(std::sqrt(d.x * d.x + d.z * d.z) / (now - lastSendTime_));
    }
    if (!std::isfinite(speed)) speed = 0;
    Show(p, yaw, speed);
    lastSentPosition_ = p;
    lastSentYaw_ = yaw;
    lastSendTime_ = now;
    sentOnce_ = true;
    NetworkManager* manager = identity()->manager();
    if (manager && manager->isClientConnected()) SendCommand(kCmdBody, p, yaw, speed, now);
}

void BodySync::ServerBody(NetworkConnection* sender, Vector3 position, float yaw, float speed, double time) {
    NetworkIdentity* id = identity();
    NetworkManager* manager = id ? id->manager() : nullptr;
    if (!manager) return;
    if (!Finite(position) || !std::isfinite(yaw) || !std::isfinite(speed) || !std::isfinite(time)) {
        manager->LogPeerFault(sender, "[BodySync] refused a body with a value that is not finite from connection " +
                                          std::to_string(sender ? sender->connectionId() : 0) + ".");
        return;
    }
    if (allowedBounds && !allowedBounds->Contains(position)) {
        manager->LogPeerFault(sender, "[BodySync] refused a body outside the site's bounds from connection " +
                                          std::to_string(sender ? sender->connectionId() : 0) + ".");
        return;
    }
    if (time <= newestServerTime_) return;  // late or repeated
    // A bucket of relays that refills at the allowed rate: two samples that
    // arrive in one frame pass, a flood does not.
    const double now = runtime().time().unscaledTime;
    relayAllowance_ = std::min(kBodyRelayBurst, relayAllowance_ + (now - lastRelayTime_) * kBodyMaxRelayRateHz);
    lastRelayTime_ = now;
    if (relayAllowance_ < 1) return;
    relayAllowance_ -= 1;
    newestServerTime_ = time;
    const Sample s{time, position, NormalizedYaw(yaw), std::max(0.0f, speed)};
    if (!isOwned()) {  // a host's own player is moved by its controller
        if (isClient())
            Push(s);  // a host shows it like any other peer
        else
            Show(s.position, s.yaw, s.speed);
    }
    RecordWriter w;
    WriteFields(w, s.position, s.yaw, s.speed, s.time);
    auto packet = EncodeMessage(CallMessage{id->netId(), componentIndex(), kRpcBody.info.id(), w.Take()});
    if (!packet) return;
    NetworkConnection* owner = id->connectionToClient();
    for (NetworkConnection* c : manager->serverConnections())
        if (c->isReady && !c->isLocal() && c != owner) c->SendRaw(*packet, Channel::Unreliable);
}

void BodySync::ClientBody(Vector3 position, float yaw, float speed, double time) {
    if (isOwned() || isServer()) return;  // the owner knows; a host took it as the server
    if (!Finite(position) || !std::isfinite(yaw) || !std::isfinite(speed) || !std::isfinite(time)) return;
    Push({time, position, NormalizedYaw(yaw), std::max(0.0f, speed)});
}

void BodySync::Push(const Sample& s) {
    if (!samples_.empty() && s.time <= samples_.back().time) return;
    samples_.push_back(s);
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

void BodySync::Playback(double dt) {
    if (samples_.empty()) return;
    const double target = samples_.back().time - kBodyInterpolationDelay;
    if (!playing_) {
        playing_ = true;
        playbackTime_ = target;
    } else {
        playbackTime_ += dt;
        // Follow the owner's clock: drift is taken out slowly, a jump at once.
        const double error = target - playbackTime_;
        if (std::abs(error) > kResyncSeconds)
            playbackTime_ = target;
        else
            playbackTime_ += error * std::min(1.0, dt * 2);
    }
    while (samples_.size() > 2 && samples_[1].time <= playbackTime_) samples_.pop_front();
    const Sample& a = samples_.front();
    if (samples_.size() == 1 || playbackTime_ <= a.time) {
        Show(a.position, a.yaw, a.speed);
        return;
    }
    const Sample& b = samples_[1];
    if (playbackTime_ >= b.time) {  // past the newest: it stays there
        Show(b.position, b.yaw, b.speed);
        return;
    }
    const float t = static_cast<float>((playbackTime_ - a.time) / (b.time - a.time));
    Show(Vector3::Lerp(a.position, b.position, t), LerpYaw(a.yaw, b.yaw, t), a.speed + (b.speed - a.speed) * t);
}

void BodySync::Show(Vector3 position, float yaw, float speed) {
    position_ = position;
    yaw_ = yaw;
    speed_ = speed;
    if (isOwned()) return;
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
}

}  // namespace engine::net
