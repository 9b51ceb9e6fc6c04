// Multicast events: subscribers are called in the order they subscribed.
//
// A subscriber may subscribe or unsubscribe anyone, itself included, while an event is being
// notified, and may notify the same event again (nested). During one notification:
//   - a handler added during it is not called by it (it is called from the next one on);
//   - a handler removed during it is not called by it if it had not been reached yet.
// A copy of an event starts with no subscribers: handlers belong to the instance they were
// added to, so copying an object from a template never carries its listeners along.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) = delete;
  Event& operator=(Event&&) = delete;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = ++m_LastId;
    m_Entries.push_back({id, std::make_unique<Handler>(std::move(handler)), false});
    return id;
  }

  // Unknown or already removed ids are ignored.
  void Unsubscribe(SubscriptionId id) {
    for (auto& e : m_Entries) {
      if (e.id == id && !e.removed) {
        e.removed = true;
        ++m_RemovedCount;
      }
    }
    Compact();
  }

  void UnsubscribeAll() {
    for (auto& e : m_Entries)
      e.removed = true;
    m_RemovedCount = m_Entries.size();
    Compact();
  }

  bool HasSubscribers() const { return m_Entries.size() > m_RemovedCount; }
  std::size_t SubscriberCount() const { return m_Entries.size() - m_RemovedCount; }

  void Notify(Args... args) {
    ++m_Depth;
    // Only the handlers present when the notification began: ids are increasing.
    const SubscriptionId lastAtStart = m_LastId;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
      if (m_Entries[i].removed || m_Entries[i].id > lastAtStart) continue;
      // Through the pointer: the vector may grow while the handler runs, but a handler is only
      // freed once no notification is running, so the pointer stays valid.
      Handler* handler = m_Entries[i].handler.get();
      (*handler)(args...);
    }
    --m_Depth;
    Compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    std::unique_ptr<Handler> handler;
    bool removed;
  };

  void Compact() {
    if (m_Depth > 0 || m_RemovedCount == 0) return;
    std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
    m_RemovedCount = 0;
  }

  std::vector<Entry> m_Entries;
  SubscriptionId m_LastId = 0;
  std::size_t m_RemovedCount = 0;
  int m_Depth = 0;
};

}  // namespace engine
