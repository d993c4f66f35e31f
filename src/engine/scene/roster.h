#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// The enabled components of one kind, for the system that steps or draws them. Each joins in `OnEnable` and leaves in
/// `OnDisable`, also in the middle of a walk; the order is that of joining.
template <class T>
class Roster {
 public:
  void Join(T* member) {
    if (_walks == 0 && _members.size() == _members.capacity()) std::erase(_members, nullptr);
    _members.push_back(member);
  }

  void Leave(T* member) {
    // Short-lived members are the ones that leave most, and they are at the back.
    const auto place = std::find(_members.rbegin(), _members.rend(), member);
    if (place != _members.rend()) *place = nullptr;
  }

  /// Calls `visit(T&)`; those that join meanwhile wait for the next walk.
  template <class Visit>
  void ForEach(Visit&& visit) {
    if (_walks == 0) std::erase(_members, nullptr);
    const Walk walk(_walks);
    for (size_t i = 0, count = _members.size(); i < count; ++i) {
      if (_members[i]) visit(*_members[i]);
    }
  }

 private:
  struct Walk {
    explicit Walk(int& counter) : walks(++counter) {}
    ~Walk() { --walks; }
    int& walks;
  };

  std::vector<T*> _members;
  int _walks = 0;
};

}  // namespace engine
