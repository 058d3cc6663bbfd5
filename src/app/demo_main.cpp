// quorbel-demo: plays one match headless through the scripted driver and tells how it went.
#include <iostream>

#include "app/HeadlessDemo.h"

int main() { return qb::playHeadlessDemo(std::cout); }
