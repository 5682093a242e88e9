// objc_msgSend for AArch64 (AAPCS64): finds the method for (receiver,
// selector) and branches to it with x0-x8, q0-q7 and the stack as the caller
// left them. A nil receiver answers zero in x0, x1 and d0-d3.
	.text
	.globl	objc_msgSend
	.type	objc_msgSend, %function
	.p2align 4
objc_msgSend:
	.cfi_startproc
	cbnz	x0, .Lsend
	mov	x1, #0
	movi	d0, #0
	movi	d1, #0
	movi	d2, #0
	movi	d3, #0
	ret
.Lsend:
	stp	x29, x30, [sp, #-16]!
	.cfi_def_cfa_offset 16
	.cfi_offset x29, -16
	.cfi_offset x30, -8
	mov	x29, sp
	.cfi_def_cfa_register x29
	// x0-x8 and q0-q7; 208 bytes keep sp 16-aligned.
	sub	sp, sp, #208
	stp	x0, x1, [sp, #0]
	stp	x2, x3, [sp, #16]
	stp	x4, x5, [sp, #32]
	stp	x6, x7, [sp, #48]
	str	x8, [sp, #64]
	stp	q0, q1, [sp, #80]
	stp	q2, q3, [sp, #112]
	stp	q4, q5, [sp, #144]
	stp	q6, q7, [sp, #176]
	bl	tolvane_standin_objc_dispatch
	mov	x16, x0
	ldp	x0, x1, [sp, #0]
	ldp	x2, x3, [sp, #16]
	ldp	x4, x5, [sp, #32]
	ldp	x6, x7, [sp, #48]
	ldr	x8, [sp, #64]
	ldp	q0, q1, [sp, #80]
	ldp	q2, q3, [sp, #112]
	ldp	q4, q5, [sp, #144]
	ldp	q6, q7, [sp, #176]
	mov	sp, x29
	ldp	x29, x30, [sp], #16
	.cfi_def_cfa sp, 0
	.cfi_restore x29
	.cfi_restore x30
	br	x16
	.cfi_endproc
	.size	objc_msgSend, .-objc_msgSend

	.section .note.GNU-stack,"",%progbits
