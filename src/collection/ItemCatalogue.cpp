/*
 * Turns the JSON item list into shared ItemObjects and yields either a complete catalogue or none.
 * A problem found in one field does not stop the reading: a fallback value takes its place, and
 * the errors gathered by the asset decide the outcome at the end. Win-screen items are the same
 * objects as in the gallery list, not copies. The label check runs before a thumbnail name is
 * built from the label.
 */
#include "collection/ItemCatalogue.h"

#include <set>

#include "engine/assets/AssetNode.h"
#include "engine/assets/JsonText.h"

namespace {

engine::Color ReadItemColor(const engine::AssetNode& node) {
  const std::vector<engine::AssetNode> c = node.Elements();
  if (c.size() != 3) {
    node.Fail("expected a colour [r, g, b] with channels 0 to 1");
    // White just lets the reading continue; the recorded problem makes the load return no
    // catalogue.
    return engine::Color::White();
  }
  return {c[0].AsFloat(1), c[1].AsFloat(1), c[2].AsFloat(1), 1.f};
}

ItemObject::BuyingType ReadBuyingType(const engine::AssetNode& node) {
  const std::string text = node.AsString("Currency");
  if (text == "Currency") return ItemObject::BuyingType::Currency;
  if (text == "IAP") return ItemObject::BuyingType::IAP;
  if (text == "RV") return ItemObject::BuyingType::RV;
  node.Fail("\"" + text + "\" is not one of Currency, IAP, RV");
  return ItemObject::BuyingType::Currency;
}

}  // namespace

std::string LabelFileNameProblem(const std::string& label) {
  if (label.empty()) return "is empty";
  if (label == "." || label == "..") return "is \"" + label + "\"";
  // Matches anywhere in the label, so "a..b" is refused as well.
  if (label.find("..") != std::string::npos) return "contains \"..\"";
  // Tested before the separators so that "/a" is reported as an absolute path and "a/b" as
  // containing a separator.
  if (label.front() == '/' || label.front() == '\\') return "is an absolute path";
  if (label.find_first_of("/\\:") != std::string::npos) return "contains a path separator";
  for (const char c : label) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up, as in UTF-8
    // text, as negative and so below 0x20.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "contains a control character";
  }
  return {};
}

std::shared_ptr<const ItemCatalogue> LoadItemCatalogue(const std::filesystem::path& assetsFolder,
                                                       const std::string& file,
                                                       std::string& error) {
  engine::AssetFile asset(assetsFolder / file, "assets/" + file);
  auto catalogue = std::make_shared<ItemCatalogue>();
  if (asset.Parsed()) {
    engine::AssetNode root = asset.Root();
    root.OnlyFields({"items"});
    std::set<std::string> labels;
    for (const engine::AssetNode& node : root["items"].Required().Elements()) {
      node.OnlyFields({"label", "itemType", "galleryCategory", "price", "buyingType", "iapitem",
                       "primary", "secondary", "gloves", "winscreen"});
      auto item = std::make_shared<ItemObject>();
      item->label = node["label"].Required().AsString();
      // A label that fails here is not put into the set, so two empty labels are each reported as
      // empty, not as duplicates.
      if (const std::string problem = LabelFileNameProblem(item->label); !problem.empty()) {
        node["label"].Fail("\"" + engine::Printable(item->label) + "\" " + problem);
      } else if (!labels.insert(item->label).second) {
        node["label"].Fail("\"" + item->label + "\" is the label of an earlier item");
      }
      item->itemType = node["itemType"].Required().AsString();
      item->galleryCategory = node["galleryCategory"].Required().AsString();
      item->price = node["price"].AsInt(0);
      if (item->price < 0) node["price"].Fail("must not be negative");
      item->buyingType = ReadBuyingType(node["buyingType"]);
      item->iapitem = node["iapitem"].AsString();
      if (item->buyingType == ItemObject::BuyingType::IAP && item->iapitem.empty()) {
        node["iapitem"].Fail("an IAP item must name its product");
      }
      if (!node["primary"].IsMissing()) item->look.primary = ReadItemColor(node["primary"]);
      if (!node["secondary"].IsMissing()) item->look.secondary = ReadItemColor(node["secondary"]);
      item->look.gloves = node["gloves"].AsBool(false);
      item->thumbnail = "item_" + item->label;
      // Must come before the next push, which moves the pointer out and leaves item null.
      if (node["winscreen"].AsBool(false)) catalogue->winscreenUnlockableObjects.push_back(item);
      catalogue->galleryObjects.push_back(std::move(item));
    }
  }
  error = asset.Errors().Text();
  // One recorded problem is enough to discard every item read.
  return error.empty() ? catalogue : nullptr;
}
