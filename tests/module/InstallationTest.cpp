// What only Windows has: the DLL's resources, its type library, and installation by regsvr32.

#include "VantorixAdapter.h"
#include "adapter/module/Messages.h"
#include "platform/com/ComPtr.h"
#include "platform/os/Registry.h"
#include "tests/module/RegisteredClasses.h"

#include <gmock/gmock.h>

#include <process.h>

#include <filesystem>
#include <sstream>

namespace vantorix::test {
namespace {

using com::ComPtr;
using testing::HasSubstr;

// The DLL is expected beside the running test program: a program at C:\out\tests.exe gives
// C:\out\VantorixAdapter.dll. The full path makes loading and regsvr32 independent of the current
// directory.
std::filesystem::path AdapterPath()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename("VantorixAdapter.dll");
}

// Widens each character by itself, without a code page, so it is right only for ASCII such as
// class names and class ids.
std::wstring Wide(std::string_view text)
{
    return {text.begin(), text.end()};
}

GUID ClassId(const RegisteredClass& entry)
{
    GUID id = {};
    // A malformed id is recorded as a failure, but the test goes on with whatever is in the GUID.
    EXPECT_EQ(CLSIDFromString(Wide(entry.clsid).c_str(), &id), S_OK);
    return id;
}

class TypeLibrary : public testing::Test {
protected:
    // REGKIND_NONE keeps LoadTypeLibEx from registering the library, so these tests neither need
    // an installation nor leave one behind.
    void SetUp() override { ASSERT_EQ(LoadTypeLibEx(AdapterPath().c_str(), REGKIND_NONE, m_library.Put()), S_OK); }

    // Throws instead of returning an empty pointer, because the callers dereference the result at
    // once.
    ComPtr<ITypeInfo> TypeOf(REFGUID id)
    {
        ComPtr<ITypeInfo> type;
        if (FAILED(m_library->GetTypeInfoOfGuid(id, type.Put())))
            throw std::runtime_error("The type library lacks a type");
        return type;
    }

    // The type's name and help text, or a member's.
    static std::string Describe(ITypeInfo& type, MEMBERID member = MEMBERID_NIL)
    {
        // The caller owns both strings. The help text stays null where the library has none, and
        // the parentheses are then left out.
        BSTR name = nullptr;
        BSTR help = nullptr;
        EXPECT_EQ(type.GetDocumentation(member, &name, &help, nullptr, nullptr), S_OK);
        std::string text(name, name + SysStringLen(name));
        if (help)
            text += " (" + std::string(help, help + SysStringLen(help)) + ")";
        SysFreeString(name);
        SysFreeString(help);
        return text;
    }

    // "id name" of each method in the order of the slots, the ids in hexadecimal.
    std::string MethodsOf(REFGUID id)
    {
        const auto type = TypeOf(id);
        std::ostringstream text;
        FUNCDESC* method = nullptr;
        // The first index past the end fails and so ends the loop. Each description has to go back
        // to the type that gave it.
        for (UINT index = 0; type->GetFuncDesc(index, &method) == S_OK; ++index) {
            text << (index ? ", " : "") << std::hex << method->memid << ' ' << Describe(*type, method->memid);
            type->ReleaseFuncDesc(method);
        }
        return text.str();
    }

    // The interface that a class lists with exactly these flags.
    static std::string InterfaceOf(ITypeInfo& coclass, int wantedFlags)
    {
        // The flags are compared as a whole, not bit by bit: the default source also carries
        // IMPLTYPEFLAG_FDEFAULT, and a bit test could return it in place of the default interface.
        // The first match wins, and without one the text is empty.
        int flags = 0;
        for (UINT index = 0; coclass.GetImplTypeFlags(index, &flags) == S_OK; ++index) {
            // Such a reference has a meaning only for the type info that issued it, so the same
            // coclass must resolve it.
            HREFTYPE reference = 0;
            ComPtr<ITypeInfo> type;
            if (flags == wantedFlags && coclass.GetRefTypeOfImplType(index, &reference) == S_OK &&
                coclass.GetRefTypeInfo(reference, type.Put()) == S_OK)
                return Describe(*type);
        }
        return {};
    }

    ComPtr<ITypeLib> m_library;
};

TEST_F(TypeLibrary, DeclaresEveryClassWithItsDefaultInterfaceAndSource)
{
    for (const RegisteredClass& entry : kRegisteredClasses) {
        const std::string name(entry.name);
        const auto coclass = TypeOf(ClassId(entry));
        EXPECT_EQ(Describe(*coclass), name + " (" + name + " Class)");
        // Of the default interface only the name is compared, with its help text left open; the
        // source below must match in full.
        EXPECT_THAT(InterfaceOf(*coclass, IMPLTYPEFLAG_FDEFAULT), testing::StartsWith("I" + name + " ("));
        EXPECT_EQ(InterfaceOf(*coclass, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE),
                  "_I" + name + "Events (_I" + name + "Events Interface)");
    }
}

TEST_F(TypeLibrary, GivesTheMemberIdsThatHostsKnow)
{
    EXPECT_EQ(MethodsOf(IID_IAdaptor), "1 OpenStreamDevice, 2 DiscoverStreamDevices, 3 GetUniqueDeviceName");
    // MethodsOf prints in hexadecimal, so these are the digits of the ids as they stand in
    // hexadecimal notation. Only an interface's own methods are expected, not those of the one it
    // extends.
    EXPECT_EQ(MethodsOf(IID_IAdaptor2), "60020000 DiscoverStreamDevices2, 60020001 AssignAddress");
    EXPECT_EQ(MethodsOf(IID_IPacket), "60010000 GetData, 60010001 GetSize, 60010002 GetTimestamp, 60010003 GetType");
    EXPECT_THAT(MethodsOf(IID_IStreamDevice2), testing::EndsWith("60020009 GetStreamDeviceAnalytics"));
    EXPECT_EQ(MethodsOf(DIID__IStreamDeviceEvents),
              "1 OnAlarmStatusChange, 2 OnError, 3 OnLogMessage, 4 OnAnalyticsDetected, "
              "5 OnAnalyticsReturnedToNormal, 6 OnInputValueChange, 7 OnStatusChange");
}

class Resources : public testing::Test {
protected:
    ~Resources() override { FreeLibrary(m_file); }

    std::string Bytes(int id, const char* type) const
    {
        // A resource has no terminating null, so its length comes from SizeofResource. The bytes
        // are copied because they belong to the module and go with it. A missing resource gives an
        // empty string, which the HasSubstr check then rejects.
        const HRSRC resource = FindResourceA(m_file, MAKEINTRESOURCEA(id), type);
        if (!resource)
            return {};
        return {static_cast<const char*>(LockResource(LoadResource(m_file, resource))),
                SizeofResource(m_file, resource)};
    }

    std::string Text(int id) const
    {
        // An unknown id leaves the zeroed buffer as it is and yields an empty text. Longer strings
        // are cut to 255 characters.
        char text[256] = {};
        LoadStringA(m_file, id, text, sizeof text);
        return text;
    }

    // Loaded as a data file, the DLL gives access to its resources without its DllMain being run.
    const HMODULE m_file = LoadLibraryExW(AdapterPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

TEST_F(Resources, HoldTheScriptsAndTheMessages)
{
    for (const RegisteredClass& entry : kRegisteredClasses)
        EXPECT_THAT(Bytes(entry.scriptId, "REGISTRY"), HasSubstr("ForceRemove " + std::string(entry.clsid)));

    // The cast works because the values of Message are also the ids of the string resources.
    for (int id = 100; id <= 137; ++id)
        EXPECT_EQ(Text(id), MessageText(static_cast<Message>(id))) << id;
    // One text is spelled out, quotation marks included, so that a change made alike in the table
    // and in MessageText still shows.
    EXPECT_EQ(Text(106), "\"COM Exception.\"");
}

TEST_F(Resources, TellTheVersion)
{
    // Without version information the size is 0, and the next call then fails the test.
    std::vector<char> info(GetFileVersionInfoSizeW(AdapterPath().c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(AdapterPath().c_str(), 0, info.size(), info.data()));
    const auto query = [&](const char* path) {
        // The value points into info and is valid only as long as that buffer. A failed query
        // gives an empty text, which matches neither expectation.
        void* value = nullptr;
        UINT size = 0;
        return VerQueryValueA(info.data(), path, &value, &size) ? static_cast<const char*>(value) : "";
    };

    EXPECT_STREQ(query(R"(\StringFileInfo\040904b0\FileVersion)"), "1, 0, 0, 5");
    EXPECT_STREQ(query(R"(\StringFileInfo\000004b0\CompanyName)"), "Carvendel");
}

// Returns its exit code.
intptr_t RunRegsvr32(const std::wstring& options)
{
    // The spawn functions join arguments without quoting them, so the path gets its own quotation
    // marks in case it contains spaces.
    const std::wstring arguments = options + L" \"" + AdapterPath().wstring() + L'"';
    // _P_WAIT makes the call return the exit code once regsvr32 has ended, or -1 if it could not
    // be started.
    return _wspawnlp(_P_WAIT, L"regsvr32", L"regsvr32", arguments.c_str(), nullptr);
}

TEST(Regsvr32, MakesTheClassesCreatableByProgIdAndRemovesThemAgain)
{
    const auto classOf = [](const RegisteredClass& entry, CLSID& clsid) {
        return CLSIDFromProgID((L"VantorixAdapter." + Wide(entry.name)).c_str(), &clsid);
    };
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // The option /s suppresses the message boxes, which would otherwise wait for a user.
    ASSERT_EQ(RunRegsvr32(L"/s"), 0);

    CLSID clsid = {};
    for (const RegisteredClass& entry : kRegisteredClasses) {
        SCOPED_TRACE(entry.name);
        // Released at the end of each round, so no object is left when the classes are
        // unregistered and COM is shut down.
        ComPtr<IUnknown> object;
        EXPECT_EQ(classOf(entry, clsid), S_OK);
        // The class id is the one just found through the ProgID, so this checks the whole way from
        // name to object.
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(object.Put())), S_OK);
    }
    {
        // The block releases the type library before it is unregistered.
        ComPtr<ITypeLib> library;
        EXPECT_EQ(LoadRegTypeLib(LIBID_VANTORIXADAPTERLib, 1, 0, LOCALE_NEUTRAL, library.Put()), S_OK);
    }

    EXPECT_EQ(RunRegsvr32(L"/s /u"), 0);
    // CO_E_CLASSSTRING is the answer for a ProgID that is not registered.
    for (const RegisteredClass& entry : kRegisteredClasses)
        EXPECT_EQ(classOf(entry, clsid), CO_E_CLASSSTRING) << entry.name;
    for (const char* path :
         {"TypeLib\\{09172168-402A-40bc-BCC4-323369653CB8}", "Interface\\{4562F59C-8D91-4EC2-9D98-D5507364A9C5}"})
        EXPECT_FALSE(os::ReadRegistryKey(os::RegistryRoot::ClassesRoot, path)) << path;
    CoUninitialize();
}

} // namespace
} // namespace vantorix::test
