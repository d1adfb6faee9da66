#pragma once
namespace zph {
int Main(int argc, char** argv);
}
