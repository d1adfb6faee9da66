#pragma once
namespace zphfix {
int Main();
}
