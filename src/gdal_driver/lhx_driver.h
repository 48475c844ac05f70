// The driver's registration: GDAL calls GDALRegisterMe when it loads the plugin; a program that
// holds the driver's code itself (the fuzz target) calls GDALRegister_LHX.
#pragma once

extern "C" {
void GDALRegister_LHX();
void GDALRegisterMe();
}
