My to-do list has a to-do list of its own.
I'm not late. I'm fashionably behind schedule.
This meeting could have been a tagline.
The coffee machine broke; productivity is now measured in yawns.
My desk is organised chaos, with the stress on chaos.
I work best under pressure, so I made some.
The printer jams only when the report is due.
Casual Friday: the same work in softer trousers.
The boss said think outside the box. The cat was in the box.
Out of office: physically present, mentally on a beach.
I have a system for paperwork. It's called "later."
The spreadsheet balanced on the third try and a little luck.
Synergy: two people blaming a third, together.
Action item: find out what the last action item was.
My inbox is a to-do list written by other people.
I'd love to help, but I'm booked into a meeting about meetings.
Overtime: like regular time, but the lights hum louder.
The office fridge holds lunches of historic interest.
Performance review: I performed, they reviewed, we all survived.
Team building: trust falls with paperwork.
My job title is longer than my job description.
The weekly report is due every week. Every single week.
Productivity tip: close the door, open a window, ignore both.
Brainstorm forecast: light drizzle with scattered ideas.
I'm multitasking: worrying and procrastinating at the same time.
Conference call: twelve people telling each other "you're on mute."
The office plant is the only colleague who never complains.
My chair squeaks in Morse code. It's asking for a raise.
Deadline approaching: please remain calm and type faster.
The stapler is mine. Everyone knows. Nobody listens.
Monday again? I've only just finished the last one.
The budget meeting ended with more questions and fewer biscuits.
Flexible hours: I work whenever the work finds me.
I filed the report under R, for "really, later."
The copier makes copies, paper jams and the occasional decision.
My workday: start, coffee, crisis, coffee, home.
Lunch break: the only meeting I have never missed.
The organisation chart looks like spaghetti with name tags.
I asked for feedback and received a form to fill in.
The new process replaces the old process with more boxes.
I'm on the critical path, which is mostly gravel.
Reply-all storms: the weather of the modern office.
The fire drill was the best organised meeting of the year.
I love my job. It's the work I'm not sure about.
Quarterly goals: plans made so next quarter has something to explain.
Sticky notes: the backbone of modern management.
Ticket closed: "works as intended, intended badly."
I came for the salary and stayed for the free pens.
Holiday request approved, for the year after next.
Our mission statement was written by a committee of committees.
The elevator pitch got stuck between floors.
My badge photo makes me look like I have just seen a spreadsheet.
Working from home: a commute of three steps and one cat.
Status update: the status has been updated.
Promotion: same desk, new title, more meetings.
Ideas flow best after the second coffee and before the third.
Whiteboard markers are always dry when inspiration strikes.
My notes from the meeting just say "meeting." Very helpful.
I don't need a raise. A longer lunch would do.
My calendar has gaps the size of sandwiches.
Every office has a drawer of cables that fit nothing.
Friday at four: the longest hour in the known universe.
The intern fixed it in five minutes. We don't talk about it.
Hiring frozen, coffee budget melted.
Out of office reply: back soon, probably wiser.
The password rules require a number, a symbol and tears.
The shredder is my favourite colleague: quiet, efficient, discreet.
I've been in more meetings than the calendar has squares.
The project plan has a column for hope. It's the widest one.
My computer at work is older than the intern and twice as slow.
The agenda had five points. We covered the biscuits.
I don't procrastinate. I give the deadline a head start.
The office thermostat is the true boss; it answers to nobody.
Annual leave: fifty weeks of planning for two weeks of sleep.
