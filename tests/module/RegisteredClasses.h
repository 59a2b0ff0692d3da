#pragma once

#include <string_view>

namespace vantorix::test {

struct RegisteredClass {
    int scriptId;
    std::string_view name;
    std::string_view clsid;
    bool programmable;
};

// What installed hosts rely on, in the order of registration. Written out here so that a change to the build's own
// tables is noticed.
inline constexpr RegisteredClass kRegisteredClasses[] = {
    {101, "Adaptor", "{3FBBD151-F61B-4f41-B9F3-E7CDC348B5B1}", false},
    {102, "StreamDevice", "{C5854170-EA1E-4664-BE9A-84057527BFF8}", false},
    {103, "LiveStream", "{77EBAEA5-21A8-42af-AEBD-8D2C74BC7078}", false},
    {130, "CameraHeadComs", "{7999188B-633D-4b76-81D4-93DE867AAB11}", true},
    {104, "Packet", "{BA7FB099-19CE-4302-BDA0-C3938728C899}", false},
    {105, "Decompress", "{0E4A145C-B4BC-4a72-90C6-B9DCBBEFA248}", false},
    {106, "Analyze", "{1646DE2B-A04F-42d2-AD60-14CDA6A4B5EF}", false},
    {131, "Admin", "{BC19BF31-3D07-418e-8250-A9C498B9F339}", true},
    {132, "CameraHead", "{6DEAC1F8-D3F6-412d-A9B1-C5C4051EB3B5}", true},
    {135, "RetrievalStream", "{53802F74-333E-455a-95AC-951B208433A9}", true},
    {133, "DrawAnnotations", "{F31E31D5-4E7D-4922-A3CF-04FDC3A9DDBB}", false},
    {134, "Compress", "{5CCD5838-062B-48c1-9CC8-60504384E211}", false},
    {136, "StreamDeviceAnalytics", "{8CB7D433-73CC-4ab2-918F-AB355F34B6BA}", false},
};

} // namespace vantorix::test
