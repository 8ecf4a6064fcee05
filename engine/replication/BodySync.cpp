// SPDX-License-Identifier: MIT
#include "engine/replication/BodySync.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"

namespace engine::net {

namespace {

// A pose starts in OwnerStep, goes as a command to ServerBody or ServerPose, is checked and
// relayed by ServerSample, and reaches the others through ClientBody or ClientPose. Those queue it
// with Push, and Playback later hands an interpolated pose to Show, the step that writes the
// Transform. A sample keeps the owner's timestamp all the way, so times are compared with each
// other and not with the receiver's clock. The yaw and full rotation forms share this path and
// differ in their calls and in how the rotation is filled in.
constexpr size_t kMaxSamples = 16;
constexpr double kBodyRelayBurst = 3;  // samples the server relays at once after a pause
// A playback clock further than this from where it should be jumps there.
constexpr double kResyncSeconds = 0.5;

float NormalizedYaw(float yaw) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 in the next step.
    float y = std::fmod(yaw, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

// From a towards b along the shorter turn, t in [0, 1].
float LerpYaw(float a, float b, float t) {
    // Gives a turn in [-180, 180) for yaws already in [0, 360). From 350 to 10: -340 + 540 is 200,
    // less 180 is +20, so halfway is 360, which normalises to 0.
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return NormalizedYaw(a + d * t);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A rotation the sender may mean: finite and not near zero length (it is
// normalised before use).
bool UsableRotation(Quaternion q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // n is the squared length, so lengths between 0.5 and 2 pass.
    return std::isfinite(n) && n > 0.25f && n < 4.0f;
}

}  // namespace

BodySync::BodySync() {
    RegisterCall(kCmdBody, &BodySync::ServerBody);
    RegisterCall(kRpcBody, &BodySync::ClientBody);
    RegisterCall(kCmdPose, &BodySync::ServerPose);
    RegisterCall(kRpcPose, &BodySync::ClientPose);
}

void BodySync::ReadTransform() {
    position_ = transform().localPosition();
    yaw_ = NormalizedYaw(transform().localEulerAngles().y);
    // Without fullRotation, pitch and roll are dropped here as well, so rotation() agrees with
    // what Show would apply.
    rotation_ = fullRotation ? transform().localRotation() : Quaternion::Euler(0, yaw_, 0);
}

void BodySync::OnStartServer() { ReadTransform(); }

void BodySync::OnStartClient() {
    // A late joiner starts from the pose its spawn carried.
    ReadTransform();
    // Samples from an earlier spawn would be played against the wrong clock, so the queue and
    // playback state start over.
    samples_.clear();
    playing_ = false;
    // Makes the next OwnerStep send at once instead of waiting out an interval.
    sentOnce_ = false;
}

void BodySync::LateUpdate() {
    if (!identity() || !identity()->spawned()) return;
    const Time& time = runtime().time();
    // Ownership is tested first, so a host's own body takes the sending path. A peer that is
    // neither owner nor client does nothing here; ServerSample has already shown the pose.
    if (isOwned()) {
        OwnerStep(time.unscaledTime);
    } else if (isClient()) {
        Playback(time.unscaledDeltaTime);
    }
}

void BodySync::OwnerStep(double now) {
    const Vector3 p = transform().localPosition();
    const float yaw = NormalizedYaw(transform().localEulerAngles().y);
    const Quaternion r = transform().localRotation();
    // Compared with the last sent pose, not the last frame's, so a change made between two sends
    // counts as movement until it has gone out.
    const bool moved = !sentOnce_ || p != lastSentPosition_ || yaw != lastSentYaw_ ||
                       (fullRotation && r != lastSentRotation_);
    if (moved) lastMoveTime_ = now;
    const bool active = now - lastMoveTime_ <= kBodyIdleAfterSeconds;
    // An interval of 0.05 s while active and 1 s when idle.
    const double interval = 1.0 / (active ? kBodySendRateHz : kBodyIdleSendRateHz);
    // Between sends the accessors still follow the Transform each frame, while speed_ keeps the
    // value of the last sample.
    if (sentOnce_ && now - lastSendTime_ < interval) {
        position_ = p;
        yaw_ = yaw;
        rotation_ = fullRotation ? r : Quaternion::Euler(0, yaw, 0);
        return;
    }
    float speed = 0;
    if (speedSource) {
        speed = speedSource();
    } else if (sentOnce_ && now > lastSendTime_) {
        // Height is left out, so falling adds no walking speed. Moving 0.5 m in 0.05 s gives 10
        // m/s.
        const Vector3 d = p - lastSentPosition_;
        speed = static_cast<float>(std::sqrt(d.x * d.x + d.z * d.z) / (now - lastSendTime_));
    }
    if (!std::isfinite(speed)) speed = 0;
    // On the owner this refreshes the accessor values without touching the Transform.
    Show({now, p, yaw, speed, fullRotation ? r : Quaternion::Euler(0, yaw, 0)});
    // Recorded before the connection check, so the send rhythm is the same with or without a
    // connected client.
    lastSentPosition_ = p;
    lastSentYaw_ = yaw;
    lastSentRotation_ = r;
    lastSendTime_ = now;
    sentOnce_ = true;
    NetworkManager* manager = identity()->manager();
    if (!manager || !manager->isClientConnected()) return;
    if (fullRotation)
        SendCommand(kCmdPose, p, r, speed, now);
    else
        SendCommand(kCmdBody, p, yaw, speed, now);
}

void BodySync::ServerBody(NetworkConnection* sender, Vector3 position, float yaw, float speed, double time) {
    if (!std::isfinite(yaw)) yaw = std::numeric_limits<float>::quiet_NaN();  // refused below with the others
    ServerSample(sender, {time, position, yaw, speed, Quaternion::Identity()}, false);
}

void BodySync::ServerPose(NetworkConnection* sender, Vector3 position, Quaternion rotation, float speed,
                          double time) {
    if (!UsableRotation(rotation)) {
        // The NaN yaw sends an unusable rotation through ServerSample's own refusal, which logs
        // it. It must be caught before Normalized(), since a near-zero length has no meaningful
        // direction.
        ServerSample(sender, {time, position, std::numeric_limits<float>::quiet_NaN(), speed, {}}, true);
        return;
    }
    const Quaternion r = rotation.Normalized();
    ServerSample(sender, {time, position, r.EulerAngles().y, speed, r}, true);
}

void BodySync::ServerSample(NetworkConnection* sender, const Sample& in, bool full) {
    NetworkIdentity* id = identity();
    NetworkManager* manager = id ? id->manager() : nullptr;
    if (!manager) return;
    if (!Finite(in.position) || !std::isfinite(in.yaw) || !std::isfinite(in.speed) || !std::isfinite(in.time)) {
        manager->LogPeerFault(sender, "[BodySync] refused a body with a value that is not finite from connection " +
                                          std::to_string(sender ? sender->connectionId() : 0) + ".");
        return;
    }
    if (allowedBounds && !allowedBounds->Contains(in.position)) {
        manager->LogPeerFault(sender, "[BodySync] refused a body outside the site's bounds from connection " +
                                          std::to_string(sender ? sender->connectionId() : 0) + ".");
        return;
    }
    if (in.time <= newestServerTime_) return;  // late or repeated
    // A bucket of relays that refills at the allowed rate: two samples that
    // arrive in one frame pass, a flood does not.
    const double now = runtime().time().unscaledTime;
    // At 40 per second one relay is regained every 25 ms, up to 3. After a long pause three
    // samples can pass in the same frame and a fourth is dropped.
    relayAllowance_ = std::min(kBodyRelayBurst, relayAllowance_ + (now - lastRelayTime_) * kBodyMaxRelayRateHz);
    lastRelayTime_ = now;
    if (relayAllowance_ < 1) return;
    relayAllowance_ -= 1;
    // Set only once the sample has passed every check, so a refused or rate-limited one does not
    // make later samples look old.
    newestServerTime_ = in.time;
    const float yaw = NormalizedYaw(in.yaw);
    // A negative speed is raised to 0, and a yaw-only sample gets its rotation built from the yaw,
    // so both forms look alike from here on.
    const Sample s{in.time, in.position, yaw, std::max(0.0f, in.speed),
                   full ? in.rotation : Quaternion::Euler(0, yaw, 0)};
    if (!isOwned()) {  // a host's own player is moved by its controller
        if (isClient())
            Push(s);  // a host shows it like any other peer
        else
            Show(s);
    }
    RecordWriter w;
    if (full)
        WriteFields(w, s.position, s.rotation, s.speed, s.time);
    else
        WriteFields(w, s.position, s.yaw, s.speed, s.time);
    const uint16_t call = full ? kRpcPose.info.id() : kRpcBody.info.id();
    // Encoded once; each receiver is sent the same bytes.
    auto packet = EncodeMessage(CallMessage{id->netId(), componentIndex(), call, w.Take()});
    if (!packet) return;
    NetworkConnection* owner = id->connectionToClient();
    // Left out are clients not yet ready, the host's local connection, which was served above, and
    // the owner, which already has the pose.
    for (NetworkConnection* c : manager->serverConnections())
        if (c->isReady && !c->isLocal() && c != owner) c->SendRaw(*packet, Channel::Unreliable);
}

void BodySync::ClientBody(Vector3 position, float yaw, float speed, double time) {
    if (isOwned() || isServer()) return;  // the owner knows; a host took it as the server
    // Checked again on arrival, because one NaN in the queue would spread through interpolation
    // into the Transform.
    if (!Finite(position) || !std::isfinite(yaw) || !std::isfinite(speed) || !std::isfinite(time)) return;
    const float y = NormalizedYaw(yaw);
    Push({time, position, y, std::max(0.0f, speed), Quaternion::Euler(0, y, 0)});
}

void BodySync::ClientPose(Vector3 position, Quaternion rotation, float speed, double time) {
    if (isOwned() || isServer()) return;
    if (!Finite(position) || !UsableRotation(rotation) || !std::isfinite(speed) || !std::isfinite(time)) return;
    const Quaternion r = rotation.Normalized();
    Push({time, position, r.EulerAngles().y, std::max(0.0f, speed), r});
}

void BodySync::Push(const Sample& s) {
    // The unreliable channel may reorder or repeat packets. Strictly rising times keep the queue
    // sorted and the divisor in Playback above zero.
    if (!samples_.empty() && s.time <= samples_.back().time) return;
    samples_.push_back(s);
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

void BodySync::Playback(double dt) {
    if (samples_.empty()) return;
    const double target = samples_.back().time - kBodyInterpolationDelay;
    // The first sample sets the clock directly, as there is no earlier value to drift from.
    if (!playing_) {
        playing_ = true;
        playbackTime_ = target;
    } else {
        // The clock runs on local frame time and is then pulled towards the target by dt * 2 of
        // the error. At dt 0.02 that is 4 percent, so an error of 0.1 s shrinks by 0.004 s in that
        // frame. The cap at 1 prevents overshoot on a long frame.
        playbackTime_ += dt;
        // Follow the owner's clock: drift is taken out slowly, a jump at once.
        const double error = target - playbackTime_;
        if (std::abs(error) > kResyncSeconds)
            playbackTime_ = target;
        else
            playbackTime_ += error * std::min(1.0, dt * 2);
    }
    while (samples_.size() > 2 && samples_[1].time <= playbackTime_) samples_.pop_front();
    // The trimming above leaves the pair around the clock in front. It stops at two samples, so
    // the clock may also lie outside that pair, which the two checks below handle.
    const Sample& a = samples_.front();
    // With a single sample, or a clock that has not yet reached the first, the body holds that
    // pose and nothing is extrapolated.
    if (samples_.size() == 1 || playbackTime_ <= a.time) {
        Show(a);
        return;
    }
    const Sample& b = samples_[1];
    if (playbackTime_ >= b.time) {  // past the newest: it stays there
        Show(b);
        return;
    }
    // Strictly between 0 and 1 in exact terms, as both ends were handled above. Samples at 10.00
    // and 10.05 with the clock at 10.02 give 0.4.
    const float t = static_cast<float>((playbackTime_ - a.time) / (b.time - a.time));
    Show({playbackTime_, Vector3::Lerp(a.position, b.position, t), LerpYaw(a.yaw, b.yaw, t),
          a.speed + (b.speed - a.speed) * t, Quaternion::Slerp(a.rotation, b.rotation, t)});
}

void BodySync::Show(const Sample& s) {
    position_ = s.position;
    yaw_ = s.yaw;
    speed_ = s.speed;
    rotation_ = s.rotation;
    // The owner's Transform is the source of the sample; writing it back could undo what its
    // controller does.
    if (isOwned()) return;
    transform().SetLocalPosition(s.position);
    // In yaw-only mode the local rotation is rebuilt from the yaw, so any pitch or roll on this
    // peer's copy is replaced.
    transform().SetLocalRotation(fullRotation ? s.rotation : Quaternion::Euler(0, s.yaw, 0));
}

}  // namespace engine::net
