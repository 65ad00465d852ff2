#pragma once
// The role channels and flags that the channel analysis derives from a fixture type's function
// names. A role channel counts from 1 within the type (0: the type has no such channel); a caller
// addresses it as start channel + role channel - 1. Kept apart from ClsFixture so that one
// assignment can clear every role before the analysis derives them again.
#include <cstdint>

struct FixtureRoles
{
    bool hasWhiteOrAmber = false;
    int32_t white1Channel = 0;
    int32_t amberChannel = 0;
    int32_t whiteChannel = 0;
    int32_t gobo2RotationChannel = 0;
    int32_t gobo1RotationChannel = 0;
    int32_t prismRotationChannel = 0;
    bool rgbMulti = false;
    int32_t greenChannel3 = 0;
    int32_t greenChannel2 = 0;
    int32_t greenChannel1 = 0;
    int32_t blueChannel3 = 0;
    int32_t blueChannel2 = 0;
    int32_t blueChannel1 = 0;
    int32_t redChannel3 = 0;
    int32_t redChannel2 = 0;
    int32_t redChannel1 = 0;
    int32_t frostChannel = 0;
    int32_t controlChannel = 0;
    int32_t zoomChannel = 0;
    int32_t colorFunction2 = 0;
    int32_t colorFunction1 = 0;
    int32_t goboChannel2 = 0;
    int32_t goboChannel1 = 0;
    int32_t colorChannel2 = 0;
    int32_t colorChannel1 = 0;
    bool cmyFixture = false;
    int32_t YellowChannel = 0;
    int32_t magentaChannel = 0;
    int32_t cyanChannel = 0;
    int32_t greenChannel = 0;
    int32_t blueChannel = 0;
    int32_t redChannel = 0;
    bool rgbFixture = false; // white and amber channels count as RGB mixing too
    int32_t theColorFunctionChannel = 0;
    int32_t speed3Channel = 0;   // no function name sets it
    int32_t speed2Channel = 0;   // no function name sets it
    int32_t speed1Channel = 0;
    int32_t miscRotationChannel = 0; // no function name sets it
    int32_t effectRotationChannel = 0;
    int32_t functionChannel = 0;
    int32_t goboFunctionChannel = 0;
    int32_t speedChannel = 0;
    bool is16BitFixture = false; // only a "tiltfine" channel makes a type 16-bit
    int32_t tiltFineChannel = 0;
    int32_t panFineChannel = 0;
    int32_t tiltChannel = 0;
    int32_t panChannel = 0;
    int32_t shutterChannel = 0;
    int32_t goboRotationChannel = 0;
    int32_t prismChannel = 0;
    int32_t focusChannel = 0;
    int32_t irisChannel = 0;
    int32_t dimmmerChannel = 0;
    int32_t goboChannel = 0;
    int32_t colorChannel = 0; // also the dimmer of a "Par 36" / "Par 64" type
};
