// SPDX-License-Identifier: MIT
#pragma once
// The body of a networked object as the other peers see it: position, yaw
// and speed (for the walking animation), written by the owner alone. With
// `fullRotation` set (a flying body), the whole rotation travels instead of
// the yaw and the others turn their copy by it.
//
// The owning client samples its object's Transform kBodySendRateHz times a
// second while the body moves (kBodyIdleSendRateHz once it has stood still for
// a second, so a lost last sample is repaired) and sends each sample on the
// unreliable channel. The server takes a sample only from the owner's
// connection, refuses non-finite values and positions outside
// `allowedBounds`, and relays it to every other ready client. Every peer
// that does not own the body plays the samples back kBodyInterpolationDelay
// seconds late, interpolating between the two around that time (holding the
// newest once it is past), and writes the result to the object's Transform;
// a dedicated server applies each sample at once, so a late joiner's spawn
// carries the current pose. position(), yaw() and speed() read what is shown.
//
// Put it on the player template beside the NetworkIdentity; the character
// controller moves the owner's Transform and this component reads it at
// LateUpdate. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/replication/NetworkBehaviour.h"

namespace engine::net {

inline constexpr double kBodySendRateHz = 20;
inline constexpr double kBodyIdleSendRateHz = 1;
// How long a body keeps sending at the full rate after it stopped, seconds.
inline constexpr double kBodyIdleAfterSeconds = 1;
// How far behind the newest sample the others play a body back, seconds:
// two sample intervals, so one lost sample does not stop it.
inline constexpr double kBodyInterpolationDelay = 0.1;
// Samples of one body the server relays per second at most (with a burst of
// a few); faster ones are dropped, so one client cannot make the server flood
// the room.
inline constexpr double kBodyMaxRelayRateHz = 40;

// The box a body's position must lie in (metres, world axes).
struct BodyBounds {
    Vector3 min;
    Vector3 max;
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

class BodySync : public NetworkBehaviour {
public:
    // The owner's sample (position, yaw, speed, the owner's real time in
    // seconds) to the server, and the server's relay of it to the others.
    static inline const RemoteCall<Vector3, float, float, double> kCmdBody{
        "System.Void engine.net.BodySync::CmdBody(Vector3,System.Single,System.Single,System.Double)",
        CallKind::Command, true, Channel::Unreliable};
    static inline const RemoteCall<Vector3, float, float, double> kRpcBody{
        "System.Void engine.net.BodySync::RpcBody(Vector3,System.Single,System.Single,System.Double)",
        CallKind::ClientRpc, true, Channel::Unreliable};

    // The same with the whole rotation (a unit quaternion), for bodies that
    // pitch and roll.
    static inline const RemoteCall<Vector3, Quaternion, float, double> kCmdPose{
        "System.Void engine.net.BodySync::CmdPose(Vector3,Quaternion,System.Single,System.Double)",
        CallKind::Command, true, Channel::Unreliable};
    static inline const RemoteCall<Vector3, Quaternion, float, double> kRpcPose{
        "System.Void engine.net.BodySync::RpcPose(Vector3,Quaternion,System.Single,System.Double)",
        CallKind::ClientRpc, true, Channel::Unreliable};

    // Server: where bodies may be; none accepts every finite position. The
    // scene sets it from its site (the flying drone widens the heights).
    static inline std::optional<BodyBounds> allowedBounds;

    // Owner: the speed sent with each sample, metres per second; empty: the
    // horizontal distance moved since the last sample over its time.
    std::function<float()> speedSource;
    // Owner and others: send and show the whole rotation, not only the yaw.
    // Set it on the template, so every peer's copy agrees.
    bool fullRotation = false;

    BodySync();

    // What this peer shows: the owner's own pose on the owner, else the
    // interpolated one.
    Vector3 position() const { return position_; }
    float yaw() const { return yaw_; }  // degrees in [0, 360)
    Quaternion rotation() const { return rotation_; }
    float speed() const { return speed_; }

    void OnStartClient() override;
    void OnStartServer() override;
    void LateUpdate() override;

private:
    struct Sample {
        double time = 0;  // the owner's real clock, seconds
        Vector3 position;
        float yaw = 0;
        float speed = 0;
        Quaternion rotation;  // the yaw alone unless the sample was a full pose
    };
    void OwnerStep(double now);
    void ServerBody(NetworkConnection* sender, Vector3 position, float yaw, float speed, double time);
    void ServerPose(NetworkConnection* sender, Vector3 position, Quaternion rotation, float speed, double time);
    void ServerSample(NetworkConnection* sender, const Sample& s, bool full);
    void ClientBody(Vector3 position, float yaw, float speed, double time);
    void ClientPose(Vector3 position, Quaternion rotation, float speed, double time);
    void Push(const Sample& s);
    void Playback(double dt);
    void Show(const Sample& s);
    void ReadTransform();

    // Owner side.
    bool sentOnce_ = false;
    double lastSendTime_ = 0;
    double lastMoveTime_ = 0;
    Vector3 lastSentPosition_;
    float lastSentYaw_ = 0;
    Quaternion lastSentRotation_;
    // Server side.
    double lastRelayTime_ = 0;
    double relayAllowance_ = 3;
    double newestServerTime_ = -1e300;
    // Others: samples in time order, and the playback clock on the owner's time.
    std::deque<Sample> samples_;
    double playbackTime_ = 0;
    bool playing_ = false;
    // Shown.
    Vector3 position_;
    float yaw_ = 0;
    float speed_ = 0;
    Quaternion rotation_;
};

}  // namespace engine::net
