/*
 * Answers the command line before any application object exists; otherwise the guard covers only
 * that object's construction.
 */
#include "CommandLine.h"
#include "TApplication.h"
#include "TWindowSystemStart.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    TWindowSystemStart start;
    TApplication application(argc, argv);
    start.succeeded();
    application.createForm();
    return application.run();
}
