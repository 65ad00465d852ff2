#pragma once
// What a whole run of the program (CalveroProgram::run) is given in a test: the prompter, the end,
// the window positions and the devices as stand-ins, and the console's time fixed.
#include "StartupRig.h"
#include "platform/WindowPositionStore.h"

struct ProgramStandIns {
    ScriptedPrompter prompter;
    FakeProgramEnd end;
    MemoryWindowPositionStore positions;
    FakeDevices devices;

    CalveroProgram::Options options()
    {
        CalveroProgram::Options o;
        o.prompter = &prompter;
        o.end = &end;
        o.positions = &positions;
        o.devices = &devices;
        o.manualTime = fixedTime();
        return o;
    }
};
