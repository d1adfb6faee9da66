My cat knows seven words and ignores every one of them.
The dog thinks I'm a genius because I can open the fridge.
The cat walked across my keyboard. Her reply was better than mine.
My dog's resume: sniffing, napping and supervising snacks.
My dog chased his tail for an hour and still calls it progress.
A parcel arrived. The cat kept the box; I got the gadget.
The cat wakes me at five to announce that it is five.
My dog believes every knock at the door is an invasion.
The cat has two moods: napping and judging.
The dog ate my floppy disk. It was the backup, so all is well.
The cat knocked my mug off the desk, then waited for applause.
My dog's favourite toy is whatever I happen to be holding.
The cat lies on the warm side of the monitor. I work in the cold.
Fetch is my dog's sport. Watching is mine.
My cat sheds on every dark shirt I own, as a matter of policy.
The dog learned to sit in a day. I'm still learning to stay.
My cat chases the red dot and denies it afterwards.
My dog barks at the letter box. That's his version of email.
The cat brought me a mouse. I gave him my old mouse pad in return.
My dog is on a diet. He has told the neighbours otherwise.
The cat has nine lives and spends eight of them asleep.
My dog greets me as if I'd been gone for years. It was four minutes.
Cat law: every closed door must be opened, then ignored.
The dog hid my slipper in the garden, next to my other slipper.
Purring: the cat's own screen saver.
My cat believes the sunbeam was installed for her alone.
The dog barks at the vacuum cleaner because somebody has to.
My cat's day: breakfast, nap, second breakfast, scheming.
My dog treats the doorbell as a call to arms.
Good dog. Great dog. Ate-the-sandwich dog.
The cat has claimed the keyboard. Replies will resume later.
My dog's tail wags at 9600 baud.
The cat's bowl is half full, which she reports as empty.
A dog's nose knows what the fridge is hiding.
The cat stares at nothing. I worry that nothing stares back.
My dog brought me a stick, so now we're business partners.
The dog snores in a key I cannot hum.
My cat treats the printer as her personal heater.
Every dog walk is a tour of the best smells in town.
My cat sprints through the house at 3 a.m. for reasons of her own.
The dog learned to roll over and now uses it to dodge baths.
The cat approves of this message by ignoring it.
My dog's annual review: keen, muddy, exceeds expectations.
My cat is a fluffy alarm clock without a snooze button.
The dog knows one trick: looking sad near food.
I tell my cat about work. She bills me in treats.
My dog has never read a map but always finds the puddle.
The cat pretends to hate the dog; the dog pretends to believe her.
The dog tracked mud through the hall and looked proud of the art.
The cat likes the computer only while I'm using it.
A wet dog's shake is the most generous thing he ever does.
My cat's tail has more opinions than my uncle.
The dog is my fitness plan, and he sets the pace.
Kitten on the desk: productivity down, happiness up.
Puppy on the bed: sleep down, warmth up.
The cat pushed the plant off the shelf to test gravity. Still works.
My dog barks at squirrels on television. He's not wrong to.
My cat has never fetched anything but attention.
Leash in my hand, dog in charge.
The cat's nap schedule is more reliable than my train.
Dog hair on the sofa, cat hair on the keyboard: a fair trade.
My cat is a morning person, and that is not a compliment.
The dog heard the cheese wrapper from three rooms away.
The cat sleeps sixteen hours a day and still looks tired of me.
My dog's idea of a secret is burying it where I'm watching.
The cat sat on the newspaper, so today's news is cat.
My dog tilts his head when I talk, which is more than my friends do.
Two cats, one lap: a diplomatic incident.
My dog's calendar has one entry, "walk", and it repeats hourly.
My cat sends her regards and a hairball.
The vet says my dog is healthy. My dog says the vet is a traitor.
My dog greets the mail carrier like a long-lost cousin with a grudge.
The cat knocked the pen off the desk, then the other pen, then me.
