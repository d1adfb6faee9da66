Downloaded three hundred messages. Read twelve. Replied to forty.
Packet arrived. Coffee brewed. The world can wait.
I reply offline so that my mistakes travel at modem speed.
I quoted the whole message so you'd know I read it. Twice.
This tagline travelled by packet, by phone line and by sheer luck.
The sysop knows where all the old messages are buried.
Another netmail, another mail run, another cup of tea.
My reply is in the packet, the packet is in the bag, the bag is late.
Echo mail: where every topic ends up being about modems.
The upload is the scariest part of any conversation.
I saved this reply for later. Later has now arrived.
My mail packet is heavier than my suitcase.
I'd answer sooner, but my reader calls the board once a day.
Sent at 2400 baud. Please allow time for the thoughts to settle.
My messages are short because my phone bill is not.
Moderator asleep. Thread drifting toward pizza toppings.
I don't lurk. I conduct quiet research.
Re: Re: Re: Re: What were we talking about again?
This message has been checked for typos by nobody.
My tagline file grows every week; my vocabulary doesn't.
Off topic since the second reply, and proud of it.
Downloading the packet took longer than writing the reply.
Dear sysop, the door game ate my whole afternoon.
A signature is proof that I was here, briefly, with opinions.
My inbox is a garden. I grow unread messages.
Reply to all: the fastest way to meet the whole department.
The subject line is the only part that anyone reads.
Three taglines walked into this message. Only this one made it.
My reader says 1,204 unread. My reader is an optimist.
Please excuse the delay; my reply was stuck in a mail bag.
Written offline, proofread never, sent with great confidence.
The message base has more drama than my television.
I type my replies at midnight and regret them by breakfast.
Crossposted to every echo that would have me.
The nodelist knows more about my friends than I do.
My packet is compressed. So are my thoughts.
Kindly ignore my last message; it was the draft of this one.
Your point is valid. It's also in the wrong echo.
Replying to a message from last week, fresh as ever.
The mail goes out at three. My sense of humour left at two.
No modems were harmed in this reply, but one was rudely woken.
Packets in, packets out: the mail reader never sleeps.
Long-distance call, short message, enormous bill.
The mail reader crashed. The reply survived. A small miracle.
My junk mail folder has better stories than my inbox.
The board is busy again. Somebody's teenager is online.
If this reply seems late, blame the mail hub's nap schedule.
Message threads are where arguments go to grow beards.
I read every word of your message. Some of them twice.
My kill file is a peaceful garden of silence.
My drafts folder is where brilliant replies go to hide.
Please reply in plain text; my reader has no taste for fonts.
It isn't procrastination. I'm waiting for the next mail run.
Attached: the file I forgot last time, and the time before.
A bounced message is a boomerang with bad news.
Every echo has one loud regular. This week it's me.
Mail call! Grab a chair, a snack and a thick skin.
Typed with two fingers and a great deal of feeling.
Taglines grow in the dark between mail runs.
My out tray is full of good intentions.
Line noise ate my punch line but kept the setup.
The reply took five minutes; the mail run took five days.
I write my best replies right after I press send.
Echo rules: stay on topic, be polite, mention the weather.
My mail reader asked if I was sure. I was not.
My reader sorts by thread. My life sorts by deadline.
The point-to-point link was up, and so was I, at four a.m.
A message without a tagline is like a sandwich without a filling.
I scanned the whole echo and found my own old message. Still right.
The packet said "new mail." My heart said "new arguments."
Mail reader open, kettle on, phone off: the perfect evening.
The reader sorted my mail by date; my mood sorts it by sender.
A good tagline is a whole reply for people in a hurry.
