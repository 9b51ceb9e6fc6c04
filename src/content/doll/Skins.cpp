/*
 * Recolours the hands and the doll's shirt in place, and builds separate small models of the same
 * items. Wearer returns a callback that on its first call finds the named objects and lists their
 * meshes with the colours they have then; every call repaints that list through HandColour or
 * ShirtColour. The first call must come before anything else changes those colours, since the
 * stored ones tell what each piece is. The models need no such list: they take their colours
 * straight from the look.
 */
#include "content/doll/Skins.h"

#include <vector>

#include "collection/WornSkins.h"
#include "content/Palette.h"
#include "content/doll/Doll.h"
#include "content/doll/Dressing.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::SceneObject;

// A piece of dressing and what it was built in, so that every later skin starts from the
// original colours and a piece the skin does not touch gets its own colour back.
struct Piece {
  engine::Ref<engine::MeshRenderer> mesh;
  engine::Ref<engine::BlendShapeMesh> blend;
  Color original;
};

// Walks the whole subtree, the object itself included. An object with both kinds of mesh yields
// two pieces, so a piece has exactly one of its two references set.
void Collect(SceneObject& object, std::vector<Piece>& out) {
  if (auto* mesh = object.GetComponent<engine::MeshRenderer>())
    out.push_back({mesh, nullptr, mesh->material.color});
  if (auto* blend = object.GetComponent<engine::BlendShapeMesh>())
    out.push_back({nullptr, blend, blend->material.color});
  for (SceneObject* child : object.Children())
    Collect(*child, out);
}

// Every object of the scene named `name` ("Doll (mirrored)" counts as "Doll"), at any depth.
void FindNamed(SceneObject& object, const char* name, std::vector<SceneObject*>& out) {
  const std::string& own = object.Name();
  if (own == name || own.rfind(std::string(name) + " (", 0) == 0) {
    out.push_back(&object);
    // Stops at a match: Collect goes down the subtree itself, and a match nested in another would
    // be listed twice.
    return;
  }
  for (SceneObject* child : object.Children())
    FindNamed(*child, name, out);
}

void Recolour(const std::vector<Piece>& pieces, const std::function<Color(Color)>& colourOf) {
  for (const Piece& piece : pieces) {
    // Asks with the stored colour, not the present one: after a gloved look the skin pieces show
    // its secondary colour, and a look without gloves must still find kRescuerSkin to restore it.
    const Color colour = colourOf(piece.original);
    if (engine::MeshRenderer* mesh = piece.mesh.Get()) mesh->material.color = colour;
    if (engine::BlendShapeMesh* blend = piece.blend.Get()) blend->material.color = colour;
  }
}

bool HasGloves(const ItemObject::Look& look) {
  return look.gloves;
}

// Pieces are told apart by their built colour alone, so sleeve, cuff and skin need three different
// palette colours; if cuff and sleeve were equal, the cuff would take the primary colour too.
Color HandColour(Color original, const ItemObject::Look& look) {
  if (original == palette::kRescuerSleeve) return look.primary;
  if (original == palette::kRescuerCuff) return look.secondary;
  if (original == palette::kRescuerSkin && HasGloves(look)) return look.secondary;
  return original;
}

Color ShirtColour(Color original, const ItemObject::Look& look) {
  if (original == palette::kShirt) return look.primary;
  if (original == palette::kShirtTrim) return look.secondary;
  return original;
}

// The pieces of everything named `name` in the scene, collected once at the first wearing.
std::function<void(const ItemObject&)> Wearer(engine::Scene& scene, const char* name,
                                              Color (*colourOf)(Color, const ItemObject::Look&)) {
  // Shared pointers let copies of the callback use one list and one flag. A copy that collected
  // again after a repaint would store worn colours as the originals.
  auto pieces = std::make_shared<std::vector<Piece>>();
  auto collected = std::make_shared<bool>(false);
  // The scene is captured by reference and `name` as a bare pointer, so both must outlive the
  // callback.
  return [&scene, name, colourOf, pieces, collected](const ItemObject& item) {
    if (!*collected) {
      std::vector<SceneObject*> found;
      for (SceneObject* root : scene.RootObjects())
        FindNamed(*root, name, found);
      for (SceneObject* object : found)
        Collect(*object, *pieces);
      *collected = true;
    }
    Recolour(*pieces, [&](Color original) { return colourOf(original, item.look); });
  };
}

void BuildHandModel(SceneObject& root, const ItemObject::Look& look) {
  engine::Scene& scene = root.GetScene();
  const Color skin = HasGloves(look) ? look.secondary : palette::kRescuerSkin;
  SceneObject& hand = scene.CreateObject("Hand", &root);
  // Fingers up and a little towards the viewer, the sleeve down and back.
  hand.GetTransform().SetLocalEulerAngles({-20.f, 20.f, 90.f});
  // From the finger tips (0.16 m up) to the sleeve's end (0.2 m down): centred on the root.
  hand.GetTransform().SetLocalPosition({0.f, 0.045f, 0.f});
  AddShape(scene, hand, "Palm", PrimitiveShape::Box, {}, {0.085f, 0.03f, 0.085f}, skin);
  // The same numbers as kFingerAcross and kFingerLength in Hands.cpp; change both places together
  // to keep the model like the hand in the level.
  const float across[] = {0.031f, 0.011f, -0.009f, -0.029f};
  const float length[] = {0.07f, 0.078f, 0.072f, 0.058f};
  for (int i = 0; i < 4; ++i) {
    // Starts at 0.035, inside the palm's edge at 0.0425, so that no gap shows at the knuckles. The
    // longest finger ends at 0.045 + 0.078 = 0.123 m.
    AddStrut(scene, hand, "Finger", PrimitiveShape::Capsule, {0.035f, 0.f, across[i]},
             {0.045f + length[i], -0.004f, across[i]}, 0.019f, skin);
  }
  AddStrut(scene, hand, "Thumb", PrimitiveShape::Capsule, {-0.02f, -0.002f, 0.035f},
           {0.04f, -0.004f, 0.07f}, 0.022f, skin);
  AddStrut(scene, hand, "Wrist", PrimitiveShape::Cylinder, {-0.04f, 0.f, 0.f}, {-0.09f, 0.f, 0.f},
           0.05f, skin);
  AddStrut(scene, hand, "Cuff", PrimitiveShape::Cylinder, {-0.09f, 0.f, 0.f}, {-0.11f, 0.f, 0.f},
           0.07f, look.secondary);
  AddStrut(scene, hand, "Sleeve", PrimitiveShape::Cylinder, {-0.11f, 0.f, 0.f}, {-0.26f, 0.f, 0.f},
           0.075f, look.primary);
}

void BuildShirtModel(SceneObject& root, const ItemObject::Look& look) {
  engine::Scene& scene = root.GetScene();
  SceneObject& shirt = scene.CreateObject("Shirt", &root);
  shirt.GetTransform().SetLocalEulerAngles({0.f, 25.f, 0.f});
  AddShape(scene, shirt, "Body", PrimitiveShape::Box, {0.f, -0.02f, 0.f}, {0.2f, 0.24f, 0.09f},
           look.primary);
  for (const float side : {-1.f, 1.f}) {
    AddShape(scene, shirt, "Shoulder", PrimitiveShape::Capsule, {side * 0.1f, 0.06f, 0.f},
             {0.09f, 0.1f, 0.09f}, look.primary);
    AddStrut(scene, shirt, "Sleeve", PrimitiveShape::Cylinder, {side * 0.12f, 0.07f, 0.f},
             {side * 0.2f, -0.05f, 0.f}, 0.07f, look.primary);
    AddStrut(scene, shirt, "Hem", PrimitiveShape::Cylinder, {side * 0.2f, -0.05f, 0.f},
             {side * 0.21f, -0.065f, 0.f}, 0.074f, look.secondary);
  }
  AddShape(scene, shirt, "Collar", PrimitiveShape::Cylinder, {0.f, 0.1f, 0.f},
           {0.09f, 0.03f, 0.08f}, look.secondary);
  // Buttons sit at y = 0.06, 0 and -0.06. Their centres at z = 0.046 are just past the body's
  // front face (0.045), so about half of each shows.
  for (int i = 0; i < 3; ++i) {
    AddShape(scene, shirt, "Button", PrimitiveShape::Sphere,
             {0.f, 0.06f - 0.06f * static_cast<float>(i), 0.046f}, {0.016f, 0.016f, 0.01f},
             palette::kButtons);
  }
}

}  // namespace

void AddWornSkins(engine::Scene& scene) {
  auto& worn = scene.CreateObject("WornSkins").AddComponent<WornSkins>();
  worn.slots.push_back({kHandsItemType, Wearer(scene, "Hands", HandColour)});
  worn.slots.push_back({kShirtItemType, Wearer(scene, "Doll", ShirtColour)});
}

std::shared_ptr<const engine::ObjectTemplate> MakeItemModel(const ItemObject& item) {
  // A copy, so that the template can build its model after `item` is gone.
  const ItemObject::Look look = item.look;
  const bool hands = item.itemType == kHandsItemType;
  return std::make_shared<engine::ObjectTemplate>("Item_" + item.label,
                                                  [look, hands](SceneObject& root) {
                                                    if (hands) {
                                                      BuildHandModel(root, look);
                                                    } else {
                                                      BuildShirtModel(root, look);
                                                    }
                                                  });
}

}  // namespace content
