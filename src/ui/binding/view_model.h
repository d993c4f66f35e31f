#pragma once

#include "ui/binding/bound_value.h"

namespace game::TessaMVVM {

class ViewData;
class ViewModel;

/// Something that runs again when a value it reads has changed.
class BindingCallBase : public engine::Tracked {
 public:
  virtual bool AttachViewModel(ViewModel& model) = 0;
  virtual void DetachViewModel() = 0;
  /// The datum is letting go of all its calls.
  virtual void ClearViewData(const ViewData& viewData) = 0;
  /// A nearer datum of the same name may have appeared.
  virtual void Reset(const ViewData& viewData) = 0;
  virtual void Update() = 0;
  void SetDirty() { _dirty = true; }

 protected:
  bool _dirty = true;
};

/// One named value, with the calls that read it.
class ViewData : public engine::Tracked {
 public:
  explicit ViewData(std::string dataName) : name(std::move(dataName)) {}

  const BoundValue& Value() const { return value; }
  template <class T>
  std::optional<T> GetValue() const {
    return value.As<T>();
  }
  /// With `dirtyCheck`, a value equal to the one it has changes nothing.
  void SetValue(BoundValue newValue, bool dirtyCheck = true);
  /// Starts from what the key-value store has under its name, and writes every change back there.
  void KeepStorage(const BoundValue& defaultValue);

  void SetDirty();
  /// Runs the calls if the value has changed, and says whether it had. A call that fails is logged.
  bool Update();
  void AttachCall(BindingCallBase& call);
  void DetachCall(const BindingCallBase& call);
  void Reset();
  void Clear();

  const std::string name;

 private:
  BoundValue value;
  std::vector<Ref<BindingCallBase>> _calls;
  bool _dirty = false;
  bool _keepStorage = false;
};

/// A scope of named values. Reading a name looks up the chain of scopes; writing always lands in this one.
class ViewModel : public Component {
 public:
  /// The scope above all others, made on first use.
  static ViewModel& global();
  static void SetGlobal(const std::string& name, BoundValue value, bool dirtyCheck = true);
  static ViewData& GetGlobalData(const std::string& name) { return global().GetViewData(name); }
  template <class T>
  static std::optional<T> GetGlobal(const std::string& name) {
    return global().Get<T>(name);
  }

  void Set(const std::string& name, BoundValue value, bool dirtyCheck = true);
  /// Only this scope's own value.
  template <class T>
  std::optional<T> Get(const std::string& name) const {
    const ViewData* data = FindOwn(name);
    return data ? data->GetValue<T>() : std::nullopt;
  }
  /// This scope's own datum. A new one takes over the readers in this scope from the one it shadows.
  ViewData& GetViewData(const std::string& name);
  /// The nearest datum of that name; one that nobody has is made at the top of the chain.
  ViewData& GetViewDataInParent(const std::string& name);
  /// Found once and then kept. A model on a top-level object has none.
  Ref<ViewModel> parent();

  void DetachAllView();
  /// Attaches the views at and under the object, down to where other models take over.
  void FindAndAttachViews(Object& object);

 private:
  void OnCreate() override { FindAndAttachViews(GetObject()); }
  void OnFrame() override;
  void OnParentChanged(engine::Keep) override;
  void OnDestroy() override { DetachAllView(); }
  ViewData* FindOwn(const std::string& name) const;
  void AttachViewsInAllScenes();

  static inline Ref<ViewModel> _global;

  /// In the order they were made.
  std::vector<std::unique_ptr<ViewData>> _data;
  Ref<ViewModel> _parent;
};

/// A call's tie to the datum that one name means, seen from one model.
class DataLink {
 public:
  /// Nothing while it is not bound.
  BoundValue Value() const { return data ? data->Value() : BoundValue(); }

  void Bind(BindingCallBase& call, ViewModel& from, const std::string& name);
  void Unbind(BindingCallBase& call);
  /// These two act only when it is bound to `viewData`.
  void Rebind(BindingCallBase& call, const ViewData& viewData);
  void Forget(BindingCallBase& call, const ViewData& viewData);

 private:
  Ref<ViewModel> model;
  Ref<ViewData> data;
};

}  // namespace game::TessaMVVM
