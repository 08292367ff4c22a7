/*
 * Sets or clears one control's description through a single property service shared by later
 * calls. The first call joins the COM apartment and creates the service; if that fails, the
 * pointer stays null and this and later calls return false.
 */
#include "shell/win32/accessible_description.hpp"

#include <objbase.h>
#include <oleacc.h>

#include <string>

#include "shell/win32/com_apartment.hpp"
#include "shell/win32/delay_loaded_library.hpp"

namespace quorvane::win32 {

namespace {

// The service, made on first use: ole32 and oleacc are loaded only once a description is set.
class PropertyService {
public:
    PropertyService()
    {
        // Joining here completes the apartment's static before this object's, so at exit the
        // service is released first and the apartment left afterwards.
        joinComApartment();
        if (auto* create = ole32().function<decltype(CoCreateInstance)>("CoCreateInstance"))
            create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                   reinterpret_cast<void**>(&service_));
    }
    ~PropertyService()
    {
        if (service_)
            service_->Release();
        service_ = nullptr;
    }
    PropertyService(const PropertyService&) = delete;
    PropertyService& operator=(const PropertyService&) = delete;

    IAccPropServices* get() const { return service_; }

private:
    IAccPropServices* service_ = nullptr;
};

}  // namespace

bool setAccessibleDescription(HWND control, std::wstring_view text)
{
    static PropertyService service;
    IAccPropServices* properties = service.get();
    if (!properties)
        return false;
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    if (text.empty())
        return SUCCEEDED(properties->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &description, 1));
    // The view need not end in NUL, but the service reads up to one, so the text is copied.
    const std::wstring held(text);
    return SUCCEEDED(properties->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, description, held.c_str()));
}

}  // namespace quorvane::win32
