A clean desk is a sign of a full wastebasket.
I used to be indecisive. Now I'm not so sure.
My other computer is a pocket calculator.
I'd explain it, but the crayons are in the wash.
Gravity: not just a good idea, it's the law.
Ducks are just waterproof opinions with feet.
I came, I saw, I misplaced my keys.
Coffee: because adulting is hard.
The early bird gets the worm; the second mouse gets the cheese.
If at first you don't succeed, redefine success.
Never trust an atom. They make up everything.
I'm not lazy, I'm in energy-saving mode.
My cat's new year's resolution: more naps.
Time flies like an arrow; fruit flies like a banana.
Out of my mind. Back in five minutes.
The floggings will continue until morale improves.
Some days you're the pigeon, some days the statue.
I'd agree with you, but then we'd both be wrong.
My diet plan: the second cookie is always a mistake.
A day without sunshine is like, well, night.
I'm on a seafood diet: I see food, I eat it.
Behind every great cat is a human opening cans.
Procrastinate now! Don't put it off.
Why is 'abbreviation' such a long word?
Reality is just a crutch for people who can't handle fiction.
Don't worry, the sun will come out. Probably Thursday.
Honk if you love silence.
I have a photographic memory; I just never loaded the film.
Light travels faster than sound: some people look bright until they speak.
Be nice to your kids. They'll choose your nursing home.
