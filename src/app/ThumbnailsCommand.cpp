/*
 * Renders a picture of each gallery item in a small scene of its own and turns what goes wrong
 * into an exit code. The items, their labels and the base folder are settled first, with 2 for one
 * that cannot be used; from making the output folder onwards a failure gives 1. The scene is only
 * described in a build list: its callback runs when the host starts, creates the camera, models
 * and capture tools, and hands the tool back through taker. One frame is stepped, then a single
 * call takes the pictures and reports each through onCaptured.
 */
#include "app/ThumbnailsCommand.h"

#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "collection/ItemCatalogue.h"
#include "collection/ItemsScreenshotsTaker.h"
#include "collection/TriggerCapture.h"
#include "content/doll/Skins.h"
#include "content/ui/ShopScreen.h"
#include "engine/camera/Camera.h"
#include "engine/host/Host.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

constexpr int kSide = 512;  // pixels

}  // namespace

int RunThumbnails(const std::optional<std::string>& outDir,
                  const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::shared_ptr<const ItemCatalogue> items = content::GameItems(assetsFolder, error);
  if (!items) {
    err << "firstaid thumbnails: the items are not usable: " << OneLine(error) << '\n';
    return 2;
  }
  // Every label is checked before anything is drawn, so a bad one writes nothing at all.
  for (const std::shared_ptr<ItemObject>& item : items->galleryObjects) {
    if (const std::string problem = LabelFileNameProblem(item->label); !problem.empty()) {
      err << "firstaid thumbnails: the label \"" << OneLine(item->label) << "\" " << problem
          << ": it cannot name a file inside ItemsThumbnails/\n";
      return 2;
    }
  }
  const std::filesystem::path base =
      outDir ? std::filesystem::path(*outDir) : engine::ResolveDataFolder(std::nullopt);
  // An empty --out ends here too. Without this test the joined path would be relative, and the
  // pictures would land under the current directory.
  if (base.empty()) {
    err << "firstaid thumbnails: no folder to write to (pass --out or set HOME)\n";
    return 2;
  }
  const std::filesystem::path folder = base / "ItemsThumbnails";
  std::error_code made;
  // The error_code overload reports a failure instead of throwing. A folder that already exists is
  // no error, so the command can be run again on the same one.
  std::filesystem::create_directories(folder, made);
  if (made) {
    err << "firstaid thumbnails: " << folder.string() << " cannot be made: " << made.message()
        << '\n';
    return 1;
  }

  // One scene: a camera looking at the origin, where each model stands alone in turn, and the
  // thumbnail tool that photographs them (the two-pass capture: black and white renders).
  engine::Ref<ItemsScreenshotsTaker> taker;
  engine::BuildList list;
  // The callback borrows items, base and taker by reference, so they must stay alive until Start
  // has run it.
  list.Add("scenes/tools/Thumbnails.scene", [&](engine::Scene& scene) {
    auto& settings = scene.CreateObject("Look").AddComponent<engine::RenderSettings>();
    settings.lighting.lightDirection = {0.2f, -0.6f, 1.f};
    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.f, 0.f, -0.8f});
    // Seen from 0.8 away, 32 degrees cover about 2 * 0.8 * tan(16) = 0.46 units at the origin; a
    // larger model would be cut off at the edges.
    camera.AddComponent<engine::Camera>().fieldOfView = 32.f;
    engine::SceneObject& parent = scene.CreateObject("Items");
    for (const std::shared_ptr<ItemObject>& item : items->galleryObjects) {
      engine::SceneObject& model = content::MakeItemModel(*item)->Instantiate(&parent);
      model.SetName(item->label);
      // A hand turned to show its palm and fingers, as the preview does at its best.
      // and a little nearer: it is narrower than a shirt.
      if (item->itemType == content::kHandsItemType) {
        model.GetTransform().SetLocalEulerAngles({0.f, 60.f, -35.f});
        model.GetTransform().SetLocalScale(glm::vec3(1.2f));
      }
    }
    engine::SceneObject& tool = scene.CreateObject("ItemsScreenshotsTaker");
    auto& capture = tool.AddComponent<TriggerCapture>();
    capture.screenshotLayer = engine::LayerMask{1} << tool.Layer();
    capture.SizeX = capture.SizeY = kSide;
    capture.folder = base;
    auto& tools = tool.AddComponent<ItemsScreenshotsTaker>();
    tools.triggerCapture = &capture;
    tools.itemsParent = &parent;
    taker = &tools;
  });
  engine::HostOptions options;
  options.buildList = std::move(list);
  options.screenSize = {kSide, kSide};
  engine::Host host(std::move(options));
  // taker is tested as well because it is set on the callback's last line and dereferenced below.
  if (!host.Start(0) || !taker) {
    err << "firstaid thumbnails: the thumbnail scene could not be made\n";
    return 1;
  }
  host.StepFrame(engine::ToMicroseconds(1.0 / 60.0));
  taker->onCaptured = [&out](const std::string& name, const std::filesystem::path& file,
                             std::size_t number, std::size_t count) {
    out << "thumbnail " << number << "/" << count << ": " << name << " -> " << file.string()
        << '\n';
  };
  std::string why;
  bool taken = false;
  {
    // Keeps the first error only: later ones find why already filled. The inner block ends the
    // sink before the reason is printed.
    ScopedLogSink capture([&why](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error && why.empty()) why = text;
    });
    taken = taker->TakeScreenshots();
  }
  if (!taken) {
    err << "firstaid thumbnails: " << OneLine(why) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace app
