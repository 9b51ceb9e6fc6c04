// The remote configuration's table: built-in defaults, values saved in an earlier run, and what
// the service's empty values do.
#include <gtest/gtest.h>

#include "levels/Remote.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

// Starts a host whose entry scene makes a Remote, and counts its fetch events. A test prepares the
// data folder first, because Make starts the host at once.
class RemoteTable : public testing_support::HostFixture {
 protected:
  testing_support::TempFolder data;
  testing_support::TempFolder assets;  // holds no remote configuration unless a test writes one
  Remote* remote = nullptr;
  // Counts events from every Remote the scene builds, later copies included.
  int fetched = 0;

  void Make(bool serviceReachable) {
    engine::BuildList list;
    list.Add("scenes/Entry.scene", [this](engine::Scene& s) {
      remote = &s.CreateObject("Remote").AddComponent<Remote>();
      remote->OnRemoteFetched.Subscribe([this] { ++fetched; });
    });
    engine::HostOptions options;
    options.dataFolder = data.Path();
    // The assets folder decides whether the service becomes ready: the default one lets it, the
    // temporary one leaves it unreachable.
    options.assetsFolder = serviceReachable ? engine::DefaultAssetsFolder() : assets.Path();
    MakeHost(std::move(list), std::move(options)).Start(0);
  }
};

TEST_F(RemoteTable, AnUnreachableServiceLeavesTheDefaultsForTheWholeRun) {
  Make(false);
  StepFrames(30);
  EXPECT_EQ(remote->Value("banned_lvl1"), "None");
  EXPECT_EQ(remote->Value("banned_lvl2"), "None");
  EXPECT_EQ(fetched, 0);
  EXPECT_FALSE(Host().Store().HasKey("fetched_once"));
}

TEST_F(RemoteTable, ValuesSavedInAnEarlierRunAreThereFromCreation) {
  {
    // The inner scope closes this store before the host opens the same folder.
    engine::PersistentStore earlier(data.Path());
    earlier.SetInt("fetched_once", 1);
    earlier.SetString("banned_lvl1", "Park1");
    earlier.Flush();
  }
  // With the service unreachable, the values can only come from the store. The fetched_once flag
  // makes Remote use them in place of the built-in "None".
  Make(false);
  EXPECT_EQ(remote->Value("banned_lvl1"), "Park1");
  EXPECT_EQ(remote->Value("banned_lvl2"), "");  // absent in the store: empty
}

TEST_F(RemoteTable, OneNonEmptyValueIsAFetchAndIsSavedAlone) {
  data.Write("remote_config.json", R"({"banned_lvl1": "", "banned_lvl2": "Beach1"})");
  Make(true);
  StepFrames(5);
  // Five frames but one event: a single non-empty value is enough to end the fetching.
  EXPECT_EQ(fetched, 1);
  EXPECT_EQ(remote->Value("banned_lvl1"), "");
  EXPECT_FALSE(Host().Store().HasKey("banned_lvl1"));
  EXPECT_EQ(Host().Store().GetString("banned_lvl2"), "Beach1");
  EXPECT_EQ(Host().Store().GetInt("fetched_once"), 1);
}

TEST_F(RemoteTable, AllEmptyValuesRaiseTheEventEveryFrame) {
  data.Write("remote_config.json", R"({"banned_lvl1": "", "banned_lvl2": ""})");
  Make(true);
  StepFrames(5);
  // Empty values never complete a fetch, so each of the five frames raises the event again and
  // fetched_once stays unwritten.
  EXPECT_EQ(fetched, 5);
  EXPECT_FALSE(Host().Store().HasKey("fetched_once"));
}

TEST_F(RemoteTable, ASecondRemoteDestroysItselfAndTheFirstKeepsItsFetch) {
  data.Write("remote_config.json", R"({"banned_lvl1": "Park1"})");
  Make(true);
  StepFrames(2);
  // Loading the scene again runs its build function and points remote at the new copy, so the
  // first pointer is kept here.
  Remote* first = remote;
  Host().Scenes().Load(0);  // the entry scene again
  StepFrames(2);
  EXPECT_EQ(Remote::Instance(), first);
  std::vector<Remote*> all;
  Host().Scenes().FindAll(all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(fetched, 1);  // the survivor fetched once, and never again
}

}  // namespace
