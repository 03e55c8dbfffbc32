#pragma once
// The services a test program installs before its tests run: those its folder's library and the
// libraries below it offer, so that a folder's tests link nothing above the folder.
namespace kvtest {
void InstallTestServices();
}
