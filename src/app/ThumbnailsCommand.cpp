#include "app/ThumbnailsCommand.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "collection/ItemCatalogue.h"
#include "content/doll/Skins.h"
#include "content/ui/ShopScreen.h"
#include "engine/camera/Camera.h"
#include "engine/host/Host.h"
#include "engine/math/Euler.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

constexpr int kSide = 512;  // pixels

// "HH-mm-ss-fff", local time.
std::string CaptureTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%H-%M-%S") << '-' << std::setw(3) << std::setfill('0') << millis;
  return text.str();
}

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
  if (base.empty()) {
    err << "firstaid thumbnails: no folder to write to (pass --out or set HOME)\n";
    return 2;
  }
  const std::filesystem::path folder = base / "ItemsThumbnails";
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    err << "firstaid thumbnails: " << folder.string() << " cannot be made: " << made.message()
        << '\n';
    return 1;
  }

  std::string why;
  std::unique_ptr<engine::OffscreenContext> context;
  std::unique_ptr<engine::Renderer> renderer;
  {
    ScopedLogSink capture([&why](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error && why.empty()) why = text;
    });
    context = engine::OffscreenContext::Create({kSide, kSide});
    if (context) renderer = engine::Renderer::Create();
  }
  if (!renderer) {
    err << "firstaid thumbnails: offscreen rendering failed: " << OneLine(why) << '\n';
    return 1;
  }

  // One scene: a camera looking at the origin, where each model stands alone in turn, under a
  // sky with no alpha, so that only the model covers the picture.
  std::vector<engine::Ref<engine::SceneObject>> models;
  engine::BuildList list;
  list.Add("scenes/tools/Thumbnails.scene", [&](engine::Scene& scene) {
    auto& settings = scene.CreateObject("Look").AddComponent<engine::RenderSettings>();
    settings.lighting.skyColor = engine::Color{0.f, 0.f, 0.f, 0.f};
    settings.lighting.lightDirection = {0.2f, -0.6f, 1.f};
    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.f, 0.f, -0.8f});
    camera.AddComponent<engine::Camera>().fieldOfView = 32.f;
    engine::SceneObject& parent = scene.CreateObject("Items");
    for (const std::shared_ptr<ItemObject>& item : items->galleryObjects) {
      engine::SceneObject& model = content::MakeItemModel(*item)->Instantiate(&parent);
      model.SetName(item->label);
      models.emplace_back(&model);
    }
  });
  engine::HostOptions options;
  options.buildList = std::move(list);
  options.screenSize = {kSide, kSide};
  engine::Host host(std::move(options));
  if (!host.Start(0)) {
    err << "firstaid thumbnails: the thumbnail scene could not be made\n";
    return 1;
  }
  const std::size_t count = models.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      if (models[j]) models[j]->SetActive(i == j);
    }
    host.StepFrame(engine::ToMicroseconds(1.0 / 60.0));
    const std::string& label = items->galleryObjects[i]->label;
    const std::filesystem::path file = folder / (label + "_" + CaptureTime() + ".png");
    context->Bind();
    renderer->RenderScene(host.Scenes(), context->Size());
    if (!renderer->CapturePng(file, context->Size())) {
      err << "firstaid thumbnails: " << file.string() << " could not be written\n";
      return 1;
    }
    out << "thumbnail " << (i + 1) << "/" << count << ": " << label << " -> " << file.string()
        << '\n';
  }
  return 0;
}

}  // namespace app
