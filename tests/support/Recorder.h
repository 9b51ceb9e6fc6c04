// A component that writes every callback it gets into a shared journal, for tests of the
// lifecycle's order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string tag) : m_Journal(&journal), m_Tag(std::move(tag)) {}

  const std::string& Tag() const { return m_Tag; }

 protected:
  void OnCreate() override { Write("create"); }
  void OnEnabled() override { Write("enable"); }
  void OnFirstFrame() override { Write("first"); }
  void OnPhysicsStep() override { Write("physics"); }
  void OnFrame() override { Write("frame"); }
  void OnAfterFrame() override { Write("after"); }
  void OnDisabled() override { Write("disable"); }
  void OnDestroyed() override { Write("destroyed"); }
  void OnApplicationQuit() override { Write("quit"); }

 private:
  void Write(const char* what) { m_Journal->push_back(m_Tag + "." + what); }

  Journal* m_Journal;
  std::string m_Tag;
};

// Only the entries of the journal that end with `.what`, in order.
inline Journal Only(const Journal& journal, const std::string& what) {
  Journal out;
  for (const auto& e : journal) {
    if (e.size() > what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0 &&
        e[e.size() - what.size() - 1] == '.') {
      out.push_back(e);
    }
  }
  return out;
}

}  // namespace testing_support
