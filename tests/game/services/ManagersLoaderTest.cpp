// The bootstrap of the managers, Instance, the Escape key and the bootstrap scene.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/System.h"
#include "game/building/CursorManager.h"
#include "game/cards/CardStorePref.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/BootLoader.h"
#include "game/services/EventManager.h"
#include "game/services/GameManager.h"
#include "game/services/ManagersLoader.h"
#include "game/services/TransManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

// One row for each manager class, with the class hidden behind two functions, so that the tests
// can loop over all nine types.
struct Manager {
  const char* field;
  const char* type;
  std::function<Component*()> instance;
  std::function<size_t(World&)> count;
};

// The lambdas need no captures, since the class comes from the template argument.
template <class M>
Manager Of(const char* field, const char* type) {
  // Every pointer becomes a Component pointer so that managers of different classes can share one
  // list and be compared; a null Instance stays null.
  return {field, type, [] { return static_cast<Component*>(M::Instance()); },
          [](World& w) {
            std::vector<M*> all;
            w.FindAll(all);
            return all.size();
          }};
}

// In the order the loader makes them.
const std::vector<Manager>& Managers() {
  // The order is part of what is tested: the first test compares it with the names of the kept
  // objects.
  static const std::vector<Manager> managers{
      Of<AudioManager>("AudioPrf", "AudioManager"),      Of<CursorManager>("CursorPrf", "CursorManager"),
      Of<TransManager>("TransPrf", "TransManager"),      Of<LanguageManager>("LangPrf", "LanguageManager"),
      Of<SaveManager>("SavePrf", "SaveManager"),         Of<DialogManager>("DialogPrf", "DialogManager"),
      Of<GameManager>("GaMPrf", "GameManager"),          Of<EventManager>("EventPrf", "EventManager"),
      Of<CardStorePref>("CardStorePrf", "CardStorePref")};
  return managers;
}

// A scene with a ManagersLoader using the real manager templates; `unset` leaves one field out. `before`
// and `after` are more objects around the loader's.
std::string LoaderScene(const std::string& unset = "", const std::string& before = "",
                        const std::string& after = "") {
  // Each field carries its own leading comma because it follows the "type" entry, as in `,
  // "AudioPrf": "managers/AudioManager"`. With `unset` empty no name matches it and all nine
  // fields are written.
  std::string fields;
  for (auto& m : Managers())
    if (m.field != unset) fields += std::string(", \"") + m.field + "\": \"managers/" + m.type + "\"";
  // The commas around `before` and `after` are added only when there is text, which keeps the JSON
  // valid with either, both or neither.
  return R"({"objects": [ )" + (before.empty() ? "" : before + ", ") +
         R"({"name": "Loader", "components": [{"type": "ManagersLoader")" + fields + "}]}" +
         (after.empty() ? "" : ", " + after) + " ]}";
}

// Any object of the scene by path, active or not.
SceneObject* FindAnywhere(World& world, const std::string& path) {
  // Splits at the first slash: "Holder/Placed" looks for the root "Holder" and then for "Placed"
  // beneath it. Without a slash the whole text is the root's name. An unknown root gives null.
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (auto* r : world.SceneRoots())
    if (r->Name() == root) return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
  return nullptr;
}

// Holds Refs rather than plain pointers, so that a test can tell a destroyed manager from a living
// one. Position i belongs to row i of Managers().
std::vector<Ref<Component>> LiveManagers() {
  std::vector<Ref<Component>> out;
  for (auto& m : Managers()) out.push_back(m.instance());
  return out;
}

// Logged by the loader when a template is missing; tests count it or check that it is absent.
constexpr const char* kCheckMessage = "Please check your ManagersLoader gameObject";

}  // namespace

TEST(ManagersLoader, MakesTheNineManagersInOrderAndKeepsThemAcrossLoads) {
  Sim sim;
  // The flag is static and so belongs to no single world; the test needs it to be false before the
  // first loader runs.
  EXPECT_FALSE(ManagersLoader::isInit);
  ASSERT_TRUE(sim.LoadJson(LoaderScene()));
  EXPECT_TRUE(ManagersLoader::isInit);
  std::vector<std::string> keptNames;
  for (auto* root : sim->KeptRoots()) keptNames.push_back(root->Name());
  std::vector<std::string> expected;
  for (auto& m : Managers()) expected.push_back(m.type);
  EXPECT_EQ(keptNames, expected) << "one kept object per manager, made in the loader's order";

  // Taken before the next scene load, so the loop below can compare identity and not merely find
  // some manager of the same type.
  auto before = LiveManagers();
  sim.Frames(2);
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "Elsewhere"} ]})", "Elsewhere"));
  sim.Frames(2);
  EXPECT_EQ(sim.Find("Loader"), nullptr) << "the loader itself is not kept";
  for (size_t i = 0; i < Managers().size(); ++i) {
    auto& m = Managers()[i];
    // Stops the test if the manager has gone, because the lines below use the reference.
    ASSERT_TRUE(before[i]) << m.type;
    EXPECT_EQ(m.instance(), before[i].Get()) << m.type << " survives the load";
    EXPECT_TRUE(before[i]->Object().KeptAcrossLoads()) << m.type;
    // A single live instance rules out a leftover duplicate that Instance would not reveal.
    EXPECT_EQ(m.count(sim.GetWorld()), 1u) << m.type;
  }
}

// The first managers are kept, so a second complete loader meets nine that already exist. It must
// neither add copies nor swap them, nor report a missing template.
TEST(ManagersLoader, ASecondLoaderDuplicatesAndReplacesNothing) {
  Sim sim;
  sim.LoadJson(LoaderScene());
  auto first = LiveManagers();
  sim.Frames(2);
  sim.LoadJson(LoaderScene(), "Again");
  sim.Frames(2);
  for (size_t i = 0; i < Managers().size(); ++i) {
    auto& m = Managers()[i];
    EXPECT_TRUE(first[i]) << m.type << " was not replaced";
    EXPECT_EQ(m.instance(), first[i].Get()) << m.type;
    EXPECT_EQ(m.count(sim.GetWorld()), 1u) << m.type;
  }
  // Counts the kept objects as well, since an extra object without a live manager would escape the
  // count by type.
  EXPECT_EQ(sim->KeptRoots().size(), Managers().size());
  EXPECT_FALSE(sim.Log().Has(kCheckMessage));
}

namespace {
// A bare object without a surrounding list, so it can be inserted both as a root and as a child.
const std::string kPlacedAudio = R"({"name": "Placed", "components": [{"type": "AudioManager"}]})";

// Loads a loader scene with a placed AudioManager on `carrier`; from the frame after, that object is gone
// (and only it) and Instance gives the loader's copy, already in the loading frame.
void ExpectPlacedManagerReplaced(const std::string& before, const std::string& after,
                                 const std::string& carrier, const char* survivor = nullptr) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(LoaderScene("", before, after)));
  // Looked up through FindAnywhere because the object is expected to be inactive by now. The Ref
  // turns false once the object is destroyed, which is checked a frame later.
  Ref<SceneObject> placed = FindAnywhere(sim.GetWorld(), carrier);
  ASSERT_TRUE(placed);
  EXPECT_FALSE(placed->ActiveInHierarchy()) << "switched off at once";
  // Remembered from the loading frame, so that the later check proves the same copy is still in
  // use after the placed one has gone.
  AudioManager* copy = AudioManager::Instance();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Object().KeptAcrossLoads()) << "Instance gives the copy in the same frame";
  sim.Frames(1);
  EXPECT_FALSE(placed) << "destroyed from the frame after";
  EXPECT_EQ(AudioManager::Instance(), copy);
  // Given only when the manager sits on a child; its parent has to outlive it.
  if (survivor) {
    EXPECT_NE(sim.Find(survivor), nullptr) << "only the carrying object goes";
  }
}
}  // namespace

TEST(ManagersLoader, APlacedManagerIsReplacedByTheCopy) {
  {
    SCOPED_TRACE("placed before the loader");
    ExpectPlacedManagerReplaced(kPlacedAudio, "", "Placed");
  }
  {
    // Here the carrying object has a parent, and only "Placed" may go: "Holder" must still be
    // found afterwards.
    SCOPED_TRACE("placed on a child object");
    ExpectPlacedManagerReplaced(R"({"name": "Holder", "children": [)" + kPlacedAudio + "]}", "",
                                "Holder/Placed", "Holder");
  }
}

// The world wakes a loaded scene's roots together, so a manager placed after the loader is already
// findable while the loader's OnCreate runs.
TEST(ManagersLoader, AManagerPlacedAfterTheLoaderIsReplacedToo) {
  ExpectPlacedManagerReplaced("", kPlacedAudio, "Placed");
}

// Leaves out each of the nine fields in turn. Even when only the last is missing, none of the
// eight before it may leave a manager behind, so the result is all or nothing.
TEST(ManagersLoader, AMissingTemplateLogsOnceAndMakesNothing) {
  for (auto& missing : Managers()) {
    SCOPED_TRACE(missing.field);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(LoaderScene(missing.field)));
    EXPECT_EQ(sim.Log().Count(kCheckMessage), 1);
    EXPECT_FALSE(ManagersLoader::isInit);
    EXPECT_TRUE(sim->KeptRoots().empty());
    EXPECT_EQ(sim->ObjectCount(), 1u) << "only the loader's own object";
    for (auto& m : Managers()) EXPECT_EQ(m.instance(), nullptr) << m.type;
    // The next loader of the run tries again.
    sim.Frames(1);
    // The same Sim goes on with a complete loader, which works only because the failed one left
    // isInit false.
    ASSERT_TRUE(sim.LoadJson(LoaderScene(), "Complete"));
    EXPECT_TRUE(ManagersLoader::isInit);
    EXPECT_EQ(sim->KeptRoots().size(), Managers().size());
  }
}

// Covers three ways of having no live manager: no scene, an inactive object, and a disabled
// component on an active object.
TEST(Singleton, InstanceIsNullWithoutALiveManagerAndNeverCreatesOne) {
  Sim sim;
  EXPECT_EQ(GameManager::Instance(), nullptr) << "no scene at all";
  sim.LoadJson(R"({"objects": [ {"name": "Off", "active": false, "components": [{"type": "GameManager"}]},
                               {"name": "Disabled", "components": [{"type": "EventManager", "enabled": false}]} ]})");
  // Counted before the calls, so an Instance that created an object on demand would show up as a
  // higher number.
  size_t objects = sim->ObjectCount();
  for (auto& m : Managers()) EXPECT_EQ(m.instance(), nullptr) << m.type;
  EXPECT_EQ(sim->ObjectCount(), objects);
  EXPECT_TRUE(sim->KeptRoots().empty());
}

// Instance has to give the current answer on each call: a remembered pointer would still give A
// after it is switched off, or B after it is destroyed.
TEST(Singleton, InstanceFollowsTheLiveManagerAtOnce) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "A", "components": [{"type": "GameManager"}]},
                               {"name": "B", "components": [{"type": "GameManager"}]} ]})");
  SceneObject* a = sim.Find("A");
  SceneObject* b = sim.Find("B");
  EXPECT_EQ(&GameManager::Instance()->Object(), a) << "the first in creation order";
  a->SetActive(false);
  EXPECT_EQ(&GameManager::Instance()->Object(), b);
  sim->Destroy(b);
  // Switching off shows at once, but the destruction is checked only after a frame has passed.
  sim.Frames(1);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  // A was only inactive, so it becomes the answer again when switched back on.
  a->SetActive(true);
  EXPECT_EQ(&GameManager::Instance()->Object(), a);
}

// Counts the scenes that really replaced the current one.
class SceneLoadCounter : public System {
 public:
  explicit SceneLoadCounter(World&) {}
  // Static so that the test can read it without reaching the system's instance. It therefore keeps
  // its value between worlds and has to be reset before use.
  static inline int loads = 0;
  void SceneUnloaded(World&) override { ++loads; }
};
SW_SYSTEM(SceneLoadCounter, 100)

TEST(GameManager, EscapeStartsOneTransitionToTheTitleAndEscapeDuringItDoesNothing) {
  Sim sim;
  sim.LoadJson(LoaderScene(), "LevelOne");
  sim.Frames(3);
  EXPECT_FALSE(sim->Transition().Busy()) << "no Escape, no transition";
  // Reset after the level has loaded, so only scene changes caused by Escape are counted.
  SceneLoadCounter::loads = 0;

  sim.Key(Key::Escape);
  ASSERT_TRUE(sim->Transition().Busy());
  EXPECT_EQ(sim->Transition().Target(), "TitleScene");
  // Escape again while covering and while uncovering: dropped, so the transition runs its course once.
  int frames = 1;
  float lastCover = sim->Transition().Cover();
  // The limit of 600 frames ends the loop if the transition never finishes, and the check after it
  // then fails instead of the test hanging.
  while (sim->Transition().Busy() && frames < 600) {
    // Presses Escape on every seventh pass, so the key falls into different moments of the
    // transition. Each branch is counted as one frame.
    if (frames % 7 == 0)
      sim.Key(Key::Escape);
    else
      sim.Frames(1);
    ++frames;
    // The cover is compared only while covering, since it is meant to fall again while uncovering.
    if (sim->Transition().CurrentPhase() == SceneTransition::Phase::Covering) {
      EXPECT_GE(sim->Transition().Cover(), lastCover) << "the cover never starts over";
      lastCover = sim->Transition().Cover();
    }
  }
  EXPECT_FALSE(sim->Transition().Busy());
  // Turns the two durations into frames. A transition started over by a later Escape would take
  // longer than this, and the three extra frames allow for rounding and the steps between phases.
  float expectedFrames =
      (sim->Transition().coverSeconds + sim->Transition().uncoverSeconds) / Sim::kFrameStep;
  EXPECT_LE(frames, int(expectedFrames) + 3);
  // The title scene loads once (or, while the game has none, fails to load once).
  int attempts = SceneLoadCounter::loads + sim.Log().Count("Cannot load the scene \"TitleScene\"");
  EXPECT_EQ(attempts, 1);
}

// Loads the real bootstrap scene rather than a built one, so its loader fields and templates are
// tested together.
TEST(Bootstrap, MakesTheManagersThenMovesOnToTheFirstScene) {
  Sim sim;
  ASSERT_TRUE(sim.Load("Bootstrap"));
  EXPECT_TRUE(ManagersLoader::isInit);
  for (auto& m : Managers()) EXPECT_NE(m.instance(), nullptr) << m.type;
  EXPECT_FALSE(sim.Log().Has(kCheckMessage));
  sim.Frames(1);
  // In the same frame and with no transition: the first screen is what the first frame draws.
  EXPECT_EQ(sim->ActiveSceneName(), BootLoader::firstScene);
  EXPECT_FALSE(sim->Transition().Busy());
  // Asked again after the move to the first scene, because the managers must survive the
  // replacement of the scene that made them.
  for (auto& m : Managers()) EXPECT_NE(m.instance(), nullptr) << m.type;
}

}  // namespace sw
