#include "platform/win32/win32_hotspot_accessibility.h"

#include <atomic>

#include "platform/win32/core/wide_path.h"

namespace {

// The object of one window's client area, reading the window's targets as
// they are now. COM interfaces have no virtual destructor: the object is
// deleted by its own Release only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ClientAccessible final : public IAccessible {
 public:
  explicit ClientAccessible(const AccessibleTargets& targets) : targets_(&targets) {}

  void Disconnect() { targets_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    // __uuidof, not the IID_ constants: oleacc's import library has a name
    // IID_IAccessible of its own that is no IID.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: the object is reached through its interface only.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!targets_) return RPC_E_DISCONNECTED;
    return AccessibleObjectFromWindow(targets_->window(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    *count = static_cast<long>(targets_->targets().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Targets are simple elements: no object of their own.
    return Target(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!targets_) return RPC_E_DISCONNECTED;
    if (IsSelf(child)) return S_FALSE;  // the window's own object names the window
    const std::optional<int> index = Target(child);
    if (!index) return E_INVALIDARG;
    *name = Text(targets_->targets()[static_cast<std::size_t>(*index)].name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return Nothing(value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* description) override { return Nothing(description); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child) && !Target(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = IsSelf(child) ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    state->vt = VT_I4;
    if (IsSelf(child)) {
      state->lVal = STATE_SYSTEM_FOCUSABLE;
      return S_OK;
    }
    const std::optional<int> index = Target(child);
    if (!index) return E_INVALIDARG;
    long flags = STATE_SYSTEM_FOCUSABLE;
    if (*index == targets_->focusedTarget() && ::GetForegroundWindow() == targets_->window())
      flags |= STATE_SYSTEM_FOCUSED;
    if (!targets_->TargetOnScreen(*index)) flags |= STATE_SYSTEM_INVISIBLE;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Nothing(help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (topic) *topic = 0;
    return Nothing(file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return Nothing(shortcut); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    const int focused = targets_->focusedTarget();
    if (focused < 0 || ::GetForegroundWindow() != targets_->window()) {
      focus->vt = VT_EMPTY;
      return S_FALSE;
    }
    focus->vt = VT_I4;
    focus->lVal = focused + 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (!targets_) return RPC_E_DISCONNECTED;
    if (!Target(child)) return S_FALSE;
    *action = ::SysAllocString(L"Press");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    RECT place{};
    if (IsSelf(child)) {
      ::GetClientRect(targets_->window(), &place);
      ::MapWindowPoints(targets_->window(), nullptr, reinterpret_cast<POINT*>(&place), 2);
    } else {
      const std::optional<int> index = Target(child);
      if (!index) return E_INVALIDARG;
      const std::optional<RECT> shown = targets_->TargetOnScreen(*index);
      if (!shown) return S_FALSE;
      place = *shown;
    }
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end) end->vt = VT_EMPTY;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!child) return E_POINTER;
    if (!targets_) return RPC_E_DISCONNECTED;
    // The first target there, as the pointer finds it.
    const long count = static_cast<long>(targets_->targets().size());
    for (long index = 0; index < count; ++index) {
      const std::optional<RECT> shown = targets_->TargetOnScreen(static_cast<int>(index));
      if (shown && ::PtInRect(&*shown, POINT{x, y})) {
        child->vt = VT_I4;
        child->lVal = index + 1;
        return S_OK;
      }
    }
    RECT client{};
    ::GetClientRect(targets_->window(), &client);
    ::MapWindowPoints(targets_->window(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (::PtInRect(&client, POINT{x, y})) {
      child->vt = VT_I4;
      child->lVal = CHILDID_SELF;
      return S_OK;
    }
    child->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  std::optional<int> Target(const VARIANT& child) const {
    if (!targets_ || child.vt != VT_I4) return std::nullopt;
    const long count = static_cast<long>(targets_->targets().size());
    if (child.lVal < 1 || child.lVal > count) return std::nullopt;
    return static_cast<int>(child.lVal - 1);
  }
  static BSTR Text(const std::string& text) {
    const std::wstring wide = WidePath(text);
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  }
  HRESULT Nothing(BSTR* text) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    return targets_ ? S_FALSE : RPC_E_DISCONNECTED;
  }

  const AccessibleTargets* targets_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace

HotspotAccessibility::~HotspotAccessibility() { Disconnect(); }

LRESULT HotspotAccessibility::Answer(WPARAM flags, LPARAM objectId) {
  if (static_cast<LONG>(objectId) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  if (!object_) object_ = new ClientAccessible(targets_);
  return ::LresultFromObject(__uuidof(IAccessible), flags, object_);
}

void HotspotAccessibility::TargetsChanged() const {
  ::NotifyWinEvent(EVENT_OBJECT_REORDER, targets_.window(), OBJID_CLIENT, CHILDID_SELF);
}

void HotspotAccessibility::TargetFocused(int index) const {
  ::NotifyWinEvent(EVENT_OBJECT_FOCUS, targets_.window(), OBJID_CLIENT, index + 1);
}

void HotspotAccessibility::Disconnect() {
  if (!object_) return;
  static_cast<ClientAccessible*>(object_)->Disconnect();
  object_->Release();
  object_ = nullptr;
}
