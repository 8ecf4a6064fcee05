// SPDX-License-Identifier: MIT
// The connect road with the real mode stack: the modes of a single-player host
// come back in the next one, whose new local player plays them back in place
// of its initial mode.

#include <algorithm>

#include "src/modes/Mode.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "tests/connectroad/ConnectRoadFixture.h"

namespace connectroad_test {
namespace {

using Velmara3D::Modes::Mode;
using Velmara3D::Modes::ModesManager;

// Checks that the mode state of one local player reaches the next. StateMode hands out a settable
// string as its serialized state and records what it is given back. The fixture builds players
// whose ModesManager knows two modes, "a" and "b", and ties the road's localPlayerModes hooks to
// the current ModesManager. The test then takes one player through two single-player hosts and a
// public host and compares the mode path after each. The pending state is a static member, so it
// outlives the runtimes and has to be reset between tests.
class StateMode : public Mode {
  public:
    std::optional<std::string> state = std::string();
    std::vector<std::optional<std::string>> restored;
    void OnEnableInput() override {}
    void OnDisableInput() override {}
    std::optional<std::string> SerializeModeState() override { return state; }
    void DeserializeModeState(const std::optional<std::string>& s) override {
        restored.push_back(s);
    }
};

// How the program wires the road to the local player's mode stack.
LocalPlayerModes ModesOfLocalPlayer() {
    LocalPlayerModes m;
    // Each hook looks the instance up when it is called, because a new local player brings a new
    // ModesManager. The two hooks below dereference it without a check, so this one has to be
    // asked first.
    m.exists = [] { return ModesManager::Instance() != nullptr; };
    m.serializePlayerState = [] { return ModesManager::Instance()->SerializePlayerState(); };
    m.destroyAllModes = [] { ModesManager::Instance()->DestroyAllModes(); };
    m.setPendingPlayerState = [](std::optional<std::string> s) {
        ModesManager::pendingPlayerState = std::move(s);
    };
    return m;
}

class ConnectRoadModes : public ConnectRoadFixture {
  protected:
    void SetUp() override {
        buildPlayer = [](Object& o) {
            o.AddComponent<NetworkIdentity>();
            auto* m = o.AddComponent<ModesManager>();
            for (const char* id : {"a", "b"})
                m->modeTemplates.push_back({id, std::string("mode-") + id});
            m->initialMode = "a";
        };
    }
    void TearDown() override {
        ConnectRoadFixture::TearDown();
        ModesManager::pendingPlayerState.reset();
    }
    Peer& Player() {
        // The temporary HeldUdpPort lives until the end of this statement, so its port is released
        // again before the first frame starts the road that binds it.
        Peer& p = AddPlayer(wire() == Wire::InMemory ? 7777 : HeldUdpPort().port());
        for (const char* id : {"a", "b"}) {
            p.rt->RegisterTemplate(std::string("mode-") + id, [id](Object& o) {
                o.AddComponent<NetworkIdentity>();
                o.AddComponent<StateMode>()->modeId = id;
            });
            p.net->RegisterSpawnable(std::string("mode-") + id);
        }
        p.road->localPlayerModes = ModesOfLocalPlayer();
        return p;
    }
    std::vector<std::string> PathIds() const {
        std::vector<std::string> ids;
        ModesManager* m = ModesManager::Instance();
        // Without a manager the list stays empty, and an entry without a mode becomes "?", so the
        // list keeps the length of the path.
        for (size_t i = 0; m && i < m->ModePath.size(); ++i)
            ids.push_back(m->ModeAt(i) ? m->ModeAt(i)->modeId : "?");
        return ids;
    }
    StateMode* At(size_t i) const {
        return dynamic_cast<StateMode*>(ModesManager::Instance()->ModeAt(i));
    }
    void SettleFrames() { Frames(wire() == Wire::Enet ? 30 : 10); }
};

TEST_P(ConnectRoadModes, ModesOfASinglePlayerHostComeBackInTheNextOne) {
    Peer& p = Player();
    UntilRoadEnds();
    SettleFrames();
    ModesManager* first = ModesManager::Instance();
    ASSERT_NE(first, nullptr);
    // The id is kept by value because the first manager is gone by the time of the comparison, and
    // a new object could reuse its address.
    const auto firstId = first->GetInstanceID();
    first->GotoMode("b");
    SettleFrames();
    ASSERT_EQ(PathIds(), (std::vector<std::string>{"a", "b"}));
    At(1)->state = std::string(R"({"view":1})");

    p.road->StartSinglePlayerMode(false);
    UntilRoadEnds();
    SettleFrames();
    ASSERT_NE(ModesManager::Instance(), nullptr);
    EXPECT_NE(ModesManager::Instance()->GetInstanceID(), firstId) << "a new local player";
    EXPECT_EQ(PathIds(), (std::vector<std::string>{"a", "b"}))
        << "in place of the initial mode, not above it";
    ASSERT_NE(At(1), nullptr);
    // Comparing the whole list also proves that the state was handed back exactly once.
    EXPECT_EQ(At(1)->restored,
              (std::vector<std::optional<std::string>>{std::string(R"({"view":1})")}));
    EXPECT_FALSE(ModesManager::pendingPlayerState) << "consumed by the new player";
    EXPECT_EQ(p.road->stateCache, "");

    // A public host starts with the initial mode only: the state was discarded.
    p.road->StartPublicHostMode(wire() == Wire::InMemory ? 7800 : HeldUdpPort().port());
    UntilRoadEnds();
    SettleFrames();
    EXPECT_EQ(PathIds(), (std::vector<std::string>{"a"}));
}

INSTANTIATE_TEST_SUITE_P(Wires, ConnectRoadModes, ::testing::Values(Wire::InMemory, Wire::Enet),
                         WireName);

}  // namespace
}  // namespace connectroad_test
