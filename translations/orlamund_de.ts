<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppState</name>
    <message>
        <source>Your reading progress could not be read, so it starts afresh. The old file is kept as %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>Looked in %1. Set ORLAMUND_ROOT to the folder that holds content/, assets/ and data/, or install the course again.</source>
        <translation>Gesucht wurde in %1. Setzen Sie ORLAMUND_ROOT auf den Ordner mit content/, assets/ und data/, oder installieren Sie den Kurs erneut.</translation>
    </message>
    <message>
        <source>Course files not found</source>
        <translation>Kursdateien nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ChapterCard</name>
    <message>
        <source>%1 % read</source>
        <translation>%1 % gelesen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1. %2, with a 3D lab</source>
        <translation>%1. %2, mit 3D-Labor</translation>
    </message>
    <message>
        <source>Reading progress of %1</source>
        <translation>Lesefortschritt von %1</translation>
    </message>
    <message>
        <source>Picture of %1</source>
        <translation>Bild zu %1</translation>
    </message>
    <message>
        <source>%1 of %2 exercises solved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  ✓ %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  ✓ %1/%2 exercises</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseInfo</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>; the program is free software under %1</source>
        <translation>; das Programm ist freie Software unter %1</translation>
    </message>
</context>
<context>
    <name>ExerciseBlock</name>
    <message>
        <source>Exercise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have solved this one before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worked solutions are hidden in the settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the worked solution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose one of the options first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That does not read as a number. Type it as in “0.92” or “1.2 mm”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That unit does not fit: give the answer in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not quite. Hint: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the worked solution</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabSetup</name>
    <message>
        <source>This set-up&apos;s version is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This set-up&apos;s version (%1) is not a version of the course.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabShare</name>
    <message>
        <source>Open set-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set-up not opened: %1 cannot be read (%2). Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoGlScreen</name>
    <message>
        <source>This lab needs WebGL 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No 3D lab on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the chapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The labs draw their tables in 3D with WebGL 2, which this browser does not offer (or has turned off). The chapters, their figures and widgets work without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 3D lab needs OpenGL 3.3 or OpenGL ES 3.0; this computer offers none. The chapter&apos;s pages work without it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResourceRoot</name>
    <message>
        <source>Course files not found: looked in %1</source>
        <translation>Kursdateien nicht gefunden: gesucht in %1</translation>
    </message>
</context>
<context>
    <name>SettingsOverlay</name>
    <message>
        <source>Hide the worked solutions of the exercises (for a test in class)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlitAgreement</name>
    <message>
        <source>χ² with the fitted pattern&apos;s own variances; p is the share of %1 scans simulated from the fitted pattern, each fitted again, whose χ² is at least as large (a parametric bootstrap). Free in the fit: rate, background, visibility, centre and slit width.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no counts predicted here: nothing to fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too few points in the pattern to fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the points cannot fix a fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>χ²/dof = %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>centre %1 µm, width %2 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no fringes predicted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V %1 %2 (95 %; predicted %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V = %1 (predicted %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Show this help and quit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and quit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Start on a route: hub, chapter:&lt;id&gt;[:&lt;page&gt;], lab:&lt;id&gt;[?&lt;set-up&gt;].</source>
        <translation>Auf einer Route starten: hub, chapter:&lt;id&gt;[:&lt;page&gt;], lab:&lt;id&gt;[?&lt;set-up&gt;].</translation>
    </message>
    <message>
        <source>Touch mode: a larger interface, low 3D quality by default.</source>
        <translation>Touch-Modus: größere Oberfläche, standardmäßig niedrige 3D-Qualität.</translation>
    </message>
    <message>
        <source>After start-up, save a screenshot of the window and quit.</source>
        <translation>Nach dem Start ein Bildschirmfoto des Fensters speichern und beenden.</translation>
    </message>
    <message>
        <source>After start-up, print one PERF line of frame statistics and quit.</source>
        <translation>Nach dem Start eine PERF-Zeile mit Bildstatistik ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Write the start lab&apos;s data export to the file and quit (needs a lab route).</source>
        <translation>Den Datenexport des Startlabors in die Datei schreiben und beenden (braucht eine Labor-Route).</translation>
    </message>
    <message>
        <source>Orlamund, an interactive course in quantum optics with 3D virtual labs.</source>
        <translation>Orlamund, ein interaktiver Kurs in Quantenoptik mit virtuellen 3D-Laboren.</translation>
    </message>
    <message>
        <source>A lab set-up file (*%1) or link (lab:&lt;id&gt;?&lt;set-up&gt;) to open.</source>
        <translation>Eine Labor-Aufbaudatei (*%1) oder ein Link (lab:&lt;id&gt;?&lt;set-up&gt;), der geöffnet werden soll.</translation>
    </message>
    <message>
        <source>Usage: orlamund [options] [set-up]</source>
        <translation>Aufruf: orlamund [Optionen] [Aufbau]</translation>
    </message>
    <message>
        <source>A value follows its option after &quot;=&quot; (--go=lab:exp1) or as the next argument. Other arguments are ignored.
</source>
        <translation>Ein Wert folgt seiner Option nach &quot;=&quot; (--go=lab:exp1) oder als nächstes Argument. Andere Argumente werden übergangen.
</translation>
    </message>
</context>
</TS>
