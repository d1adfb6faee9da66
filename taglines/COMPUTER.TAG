The compiler and I have agreed to disagree. It wins every time.
My password is so strong that it refuses to let me in.
Rebooting: the digital version of a long nap.
Undo works on files. Sadly not on things I said in meetings.
My hard disk is ninety percent things I might need someday.
Semicolon missing on line 42. Also missing: my patience.
I read the manual once. It was for a different version.
My code compiled on the first try. I am now deeply suspicious.
Loading personality... 47% complete. Please stand by.
The swap file is where my memories wait their turn.
The cursor blinks because it, too, is waiting for an idea.
Recursion: read the tagline above this one, then come back.
Software updated. Nothing works, but it fails much faster now.
The printer senses fear. Never let it see you hurry.
I have 37 tabs open and no idea which one is playing music.
The version history says it was me. The version history is rude.
Comments are letters to a future me who won't read them either.
My computer is slow, but it makes up for it by crashing quickly.
Off by one? I prefer to call it a bonus iteration.
Hexadecimal is just decimal after a long holiday abroad.
The fastest code is the code you decided not to write.
I asked the spell checker for help. It suggested a new hobby.
My laptop fan gives a standing ovation for every small task.
I unplugged it, counted to ten and plugged it in. I'm basically IT.
The floppy disk lives on, retired, as the save icon.
My mouse pad has seen things. Mostly coffee.
Null pointer found. Nobody was home.
The build is green. Nobody touch anything.
Free disk space is a legend told to young sysadmins.
My code runs in O(n) time, where n is the number of coffees.
The screen saver saves more energy than I do on Fridays.
My firewall blocks everything, including my good ideas.
Legacy code: somebody's masterpiece, everybody's problem.
The progress bar is only a suggestion with a stripe on it.
I optimized the loop. It now does nothing twice as fast.
The modem screamed, the line connected, and my heart sang along.
Version 2.0: now with even more features to switch off.
Spreadsheets: where numbers go to argue in rows and columns.
My desktop has four hundred icons and a very small wallpaper.
The help file said "see the help file." I'm still there.
The command line never judges. It just ignores you precisely.
Autocorrect changed "deadline" to "breadline." It knows things.
A clean install: a fresh start for all my old mistakes.
I keep my bugs in a jar labelled "Known Issues."
A debugger lets you watch your own mistakes in slow motion.
My RAM forgets things faster than I do, which is impressive.
I speak fluent binary. Well, mostly the zeros.
The code works. Don't ask why out loud. It can hear you.
Uptime: 412 days. Also the last time I dusted the desk.
Save early, save often, and save yourself the crying.
My terminal is 80 columns wide, like my patience on a good day.
This sentence compiled with three warnings and a shrug.
My monitor wears a sticky note for every password. Very secure.
An algorithm is a recipe that the oven cannot argue with.
The cable I need is always in the other box.
My code is self-documenting. It documents my confusion.
Keyboard shortcuts: for when the long way isn't confusing enough.
I zipped the file. Now it is small and exactly as useless.
A full disk is nature's way of suggesting a spring clean.
My computer and I are on a break. It wants space; I want RAM.
Beta software: where users become testers without the salary.
Ctrl, Alt and Delete: the three wise keys.
The new laptop came with a free trial of my patience.
I told the computer a joke. It asked for a more specific input.
Every time I clean up the cables, they breed behind the desk.
The backup worked perfectly. I found out by never needing it.
My spare keyboard is kept in case the first one gets ideas.
My old computer still runs. Slowly, proudly, loudly.
The screen went blank. So did I. We're working through it.
My first program printed "Hello." My latest one prints excuses.
The cable was plugged in. Just not at the other end.
Installing updates, 1 of 97. Go make lunch. And dinner.
