#include "TApplication.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.createForm();
    return application.run();
}
