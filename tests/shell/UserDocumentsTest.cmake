# What the texts a user reads say, as the build made them: the manual pages and the Windows zip's
# LIESMICH.txt name the towers window's key, which holds anywhere in the form, and LIESMICH.txt
# what a Windows user needs first (the least Windows, the warning about an unsigned program and
# what to do, the towers window's keys, where the sources are); none says what a user can't follow.
# Usage: cmake -DRESOURCES=<the build's resources folder> -DVERSION=<the project's> -P UserDocumentsTest.cmake
cmake_minimum_required(VERSION 3.21)

# Each row: a file, "has" or "lacks", and a text.
set(rows
    "man/de/morandel.1|has|.B Strg+T\n(überall im Fenster"
    "man/de/morandel.1|has|sagt, in welcher Zeile die Schreibmarke steht"
    "man/en/morandel.1|has|.B Strg+T\n(Ctrl+T, anywhere in the window"
    "man/en/morandel.1|has|says which line the caret is in"
    "LIESMICH.txt|has|Windows 10 ab Version 1809 oder Windows 11"
    "LIESMICH.txt|has|„Unbekannter Herausgeber“"
    "LIESMICH.txt|has|„Weitere Informationen“"
    "LIESMICH.txt|has|„Trotzdem ausführen“"
    "LIESMICH.txt|has|  Strg+T        das Fenster „Türme“ öffnen, wo auch immer der Fokus steht"
    "LIESMICH.txt|has|  Strg+I        in welcher Zeile die Schreibmarke steht"
    "LIESMICH.txt|has|Tasten im Fenster „Türme“"
    "LIESMICH.txt|has|  Pos1          zum Anfang"
    "LIESMICH.txt|has|  Leertaste     abspielen und anhalten"
    "LIESMICH.txt|has|  Esc           das Fenster schließen"
    "LIESMICH.txt|has|morandel-${VERSION}-windows-x86_64-quellen.zip"
    "LIESMICH.txt|has|LICENSES\\README.md"
    "man/de/morandel.1|lacks|die der Schreibmarke ist"
    "man/en/morandel.1|lacks|the caret's is"
    "LIESMICH.txt|lacks|die der Schreibmarke ist"
    "LIESMICH.txt|lacks|example.org"
)
set(failures "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 file)
    list(GET row 1 kind)
    list(GET row 2 text)
    file(READ "${RESOURCES}/${file}" content)
    string(FIND "${content}" "${text}" at)
    if(kind STREQUAL "has" AND at EQUAL -1)
        string(APPEND failures "\n  ${file} lacks: ${text}")
    elseif(kind STREQUAL "lacks" AND NOT at EQUAL -1)
        string(APPEND failures "\n  ${file} says: ${text}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the user's texts:${failures}")
endif()
