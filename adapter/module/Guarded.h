// What every COM method of the adapter has in common: the exception boundary, the trace lines and the error report.
#pragma once

#include "adapter/module/Errors.h"
#include "adapter/module/Place.h"
#include "platform/com/Object.h"

#include <algorithm>

namespace vantorix {

// One call of a COM method.
class Call : public Place {
public:
    constexpr Call(REFCLSID clsid, const Place& place) noexcept : Place(place), m_clsid(clsid) {}

    // Fills the error object, and gives the result that goes with the message.
    HRESULT Fail(Message message) const noexcept
    {
        if (message == Message::InvalidParameters)
            return Fail(message, E_INVALIDARG);
        return Fail(message, message == Message::NotImplemented ? E_NOTIMPL : E_FAIL);
    }

    HRESULT Fail(Message message, HRESULT result) const noexcept
    {
        ReportError(m_clsid, name, message);
        return result;
    }

    // For a catch (...) handler: logs the exception and reports it.
    HRESULT FailWithCurrentException() const noexcept { return Fail(LogCurrentException(className, name)); }

private:
    const CLSID& m_clsid;
};

template <std::size_t Size>
struct ClassName {
    constexpr ClassName(const char (&literal)[Size]) { std::copy_n(literal, Size, text); }

    char text[Size];
};

// The base of the adapter's COM classes. `Interfaces` are the one it implements and then those which that one extends.
template <ClassName Name, const CLSID& Clsid, typename... Interfaces>
class AdapterClass : public com::CoClass<Clsid, Interfaces...> {
protected:
    static constexpr std::string_view kClassName = Name.text;

    static constexpr Call CallOf(std::string_view method) noexcept { return {Clsid, {kClassName, method}}; }

    // Runs `body(const Call&)` between an "Enter" and a "Return" line at L_PRINT. An exception is logged and reported,
    // and becomes E_FAIL.
    template <typename Body>
    static HRESULT Guarded(std::string_view method, Body&& body) noexcept
    {
        const Call call = CallOf(method);
        call.Log(L_PRINT, "Enter");
        try {
            const HRESULT result = body(call);
            call.Log(L_PRINT, "Return");
            return result;
        } catch (...) {
            return call.FailWithCurrentException();
        }
    }

    static HRESULT NotImplemented(std::string_view method) noexcept
    {
        return CallOf(method).Fail(Message::NotImplemented);
    }
};

} // namespace vantorix
