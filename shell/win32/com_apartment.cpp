/*
 * Initialises COM once, as a single-threaded apartment, for the thread that makes the first call;
 * later calls find the static already built.
 */
#include "shell/win32/com_apartment.hpp"

#include <objbase.h>

#include "shell/win32/delay_loaded_library.hpp"

namespace quorvane::win32 {

namespace {

struct Apartment {
    bool joined = false;

    Apartment()
    {
        if (auto* initialize = ole32().function<decltype(CoInitializeEx)>("CoInitializeEx"))
            joined = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
    ~Apartment()
    {
        // Only a successful join is balanced. S_FALSE, for a thread already initialised, counts as
        // success and needs its CoUninitialize too.
        if (!joined)
            return;
        if (auto* uninitialize = ole32().function<decltype(CoUninitialize)>("CoUninitialize"))
            uninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

}  // namespace

void joinComApartment()
{
    static Apartment apartment;
}

}  // namespace quorvane::win32
